/*
 * Puts an assembly error on record and ends the run: the statement and message go to the listing
 * when print_flag is on, then to the console with a dump of the state, after which the listing is
 * closed and RunEnd thrown. The texts come from the state as the caller left it, so whoever raises
 * label_not_found must first put the name in label_name.
 */
#include "diagnostics/fatal_error.h"

#include <string>

#include "base/numeric_text.h"
#include "base/run_end.h"
#include "diagnostics/report.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

void write_message(AssemblerState &st, TextFile &file, ErrorCode code, std::string_view text) {
  if (code == ErrorCode::label_not_found) {
    // The text argument goes unused here: listing and console both get the same two parts with
    // label_name between them.
    ErrorTexts parts = error_texts(code);
    write_text(st.host, file, parts.listing);
    write_text(st.host, file, st.label_name.view());
    write_text(st.host, file, parts.console);
  } else {
    write_text(st.host, file, text);
  }
  end_line(st.host, file);
}

void dump_line(AssemblerState &st, std::string_view label, std::string_view value) {
  write_text(st.host, st.console, label);
  write_text(st.host, st.console, value);
  end_line(st.host, st.console);
}

} // namespace

void fatal_error(AssemblerState &st, ErrorCode code, int column) {
  if (st.warnings)
    report_error(st, code, column);
  const ShortString<6> number = line_number_text(st.line_number);
  const ErrorTexts texts = error_texts(code);
  if (st.print_flag) {
    if (st.list_flag) {
      write_text(st.host, st.list_file, number.view());
      write_text(st.host, st.list_file, st.list_line.view());
      write_text(st.host, st.list_file, st.temp_line.view());
      end_line(st.host, st.list_file);
    }
    // This stands outside the list_flag test, so the message reaches the listing even when source
    // lines are not listed.
    write_message(st, st.list_file, code, texts.listing);
  }
  // The console echo puts the code field before the number.
  if (st.list_flag) {
    write_text(st.host, st.console, st.list_line.view());
    write_text(st.host, st.console, number.view());
    write_text(st.host, st.console, st.temp_line.view());
    end_line(st.host, st.console);
  }
  write_message(st, st.console, code, texts.console);
  dump_line(st, "line_number : ", number_text(st.line_number, 0).view());
  dump_line(st, "cur_line : ", st.cur_line.view());
  dump_line(st, "operator : ", number_text(st.operator_, 0).view());
  dump_line(st, "temp_line : ", st.temp_line.view());
  dump_line(st, "label_name : ", st.label_name.view());
  dump_line(st, "instruction : ", st.instruction.view());
  dump_line(st, "file name : ", st.file_names[1].view());
  close_file(st.host, st.list_file, IoPlace::fatal_error_close);
  flush_console(st.host);
  // Control leaves by exception, so callers such as hex_digit_value need no return value after the
  // call.
  throw RunEnd{assembly_error_status};
}

} // namespace chain65
