#include "source/statement_scanner.h"

#include "directives/dispatch_directive.h"
#include "encoding/instruction_emitter.h"
#include "source/label_field.h"
#include "source/line_reader.h"
#include "state/assembler_state.h"
#include "symbols/symbol_listing.h"
#include "symbols/symbol_tables.h"

namespace chain65 {

void pass_one(AssemblerState &st) {
  write_text(st.host, st.console, "Pass one.");
  end_line(st.host, st.console);
  while (read_source_line(st)) {
    scan_label_field(st);
    strip_leading_blanks(st.cur_line);
    if (!is_comment_line(st))
      split_statement(st);
  }
  if (st.symbol_flag) {
    list_local_symbols(st);
    list_global_symbols(st);
  }
}

bool is_comment_line(AssemblerState &st) {
  unsigned char first = st.cur_line.at(1);
  bool no_statement = st.cur_line.empty() || st.cur_line.length() < 3 ||
                      !(is_upper_letter(first) || first == '.' || first == ' ');
  if (no_statement) {
    st.list_line.append_blanks(14);
    if (st.checks)
      st.checks->comment_line(st);
  }
  return no_statement;
}

void split_statement(AssemblerState &st) {
  cut_operation_word(st);
  if (!assemble_instruction(st))
    directive_statement(st);
}

void cut_operation_word(AssemblerState &st) {
  // The position of the blank that ends the word, or the last position when
  // no blank comes before it.
  const int length = st.cur_line.length();
  const int blank = first_of<' '>(st.cur_line) + 1;
  const int p = blank < length ? blank : (length > 0 ? length : 1);
  st.instruction = substring(st.cur_line, 1, p);
  if (st.instruction.last() == ' ')
    st.instruction.drop_last();
  if (st.cur_line.length() > st.instruction.length())
    st.cur_line.drop_front(p - 1);
  else
    st.cur_line.clear();
  strip_leading_blanks(st.cur_line);
}

void directive_statement(AssemblerState &st) {
  strip_leading_blanks(st.cur_line);
  st.list_line.clear();
  st.list_line.append_blanks(14);
  dispatch_directive(st);
}

} // namespace chain65
