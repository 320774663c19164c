/*
 * Runs the action of the operation word and holds the two statements that move through the source
 * input. APPEND finishes the local symbols of the current file, then reuses st.source_file for the
 * next one and adds it to st.sources; END only reads on until the current file is used up.
 */
#include "directives/dispatch_directive.h"

#include "diagnostics/fatal_error.h"
#include "diagnostics/report.h"
#include "directives/directive_table.h"
#include "fixups/replace_tables.h"
#include "state/assembler_state.h"
#include "symbols/symbol_listing.h"
#include "symbols/symbol_tables.h"

namespace chain65 {

void dispatch_directive(AssemblerState &st) {
  if (const Directive *directive = find_directive(st.instruction.view()))
    directive->act(st, *directive);
  else
    fatal_error(st, ErrorCode::syntax_error);
}

void append_directive(AssemblerState &st) {
  // The order matters: the fix-ups and the listing both need the local names, so the table is
  // emptied last.
  resolve_local_replaces(st);
  if (st.symbol_flag)
    list_local_symbols(st);
  empty_local_table(st);

  int p = 1;
  while (st.cur_line.at(p) != ' ' && p <= st.cur_line.length())
    ++p;
  ShortString<12> &name = st.file_names[1];
  // The piece taken includes the blank that stopped the scan, so it is dropped next: for "PART2 ;"
  // p is 6, the piece is "PART2 " and the name "PART2".
  name = substring(st.cur_line, 1, p);
  if (name.last() == ' ')
    name.drop_last();

  if (st.print_flag) {
    write_text(st.host, st.list_file, "Appending ");
    write_text(st.host, st.list_file, name.view());
    end_line(st.host, st.list_file);
  }
  write_text(st.host, st.console, "Appending ");
  write_text(st.host, st.console, name.view());
  end_line(st.host, st.console);

  close_file(st.host, st.source_file, IoPlace::append_close);
  bind(st.source_file, name.view());
  open_for_reading(st.host, st.source_file, IoPlace::append_open);
  // Taken now because temp_line is cleared just below, while the two error checks further down
  // still need the column; it is 0 when warnings are off.
  const int column = st.warnings ? field_column(st.temp_line.view(), Field::operand) : 0;
  st.cur_line.clear();
  st.temp_line.clear();
  st.list_line.clear();
  // An output file would be read while the run writes it.
  const FileId appended = st.host.file_id(st.source_file.fd);
  if (appended.known && (appended == st.host.file_id(st.object_file.fd) ||
                         appended == st.host.file_id(st.list_file.fd)))
    fatal_error(st, ErrorCode::source_is_output, column);
  // A file read again would reach the same APPEND again: the chain could
  // never end but in an error, after it filled the console and the listing.
  if (!st.host.first_reading_as_source(st.source_file.fd))
    fatal_error(st, ErrorCode::source_appended_twice, column);
  // The entry stores the count of lines read up to the switch, and source_index then names this
  // last entry.
  st.sources.push_back({st.source_file.name, st.lines_read, appended});
  st.source_index = static_cast<int>(st.sources.size()) - 1;
}

void end_directive(AssemblerState &st) {
  // Each pass overwrites cur_line, so the text of the skipped lines is not kept.
  while (!at_end(st.host, st.source_file, IoPlace::end_skip)) {
    st.cur_line = read_text(st.host, st.source_file, 80, IoPlace::end_skip);
    skip_line(st.host, st.source_file, IoPlace::end_skip);
  }
}

} // namespace chain65
