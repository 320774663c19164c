#include "source/statement_scanner.h"

#include <cstring>

#include "directives/dispatch_directive.h"
#include "encoding/instruction_emitter.h"
#include "encoding/opcode_table.h"
#include "source/label_field.h"
#include "source/line_reader.h"
#include "state/assembler_state.h"
#include "symbols/symbol_listing.h"
#include "symbols/symbol_tables.h"

namespace chain65 {

namespace {

// Lists a blank code field and carries out the directive in instruction.
void directive_statement(AssemblerState &st);

// The steps from the comment test on, with positions in place of the cuts,
// for an operation word of three letters at `word` of cur_line, a
// mnemonic other than ORG, followed by a blank and more of the line: the
// word and its blank are stored (the blank then dropped by the length) and
// the operand starts after the blanks that follow. False, with nothing
// changed, for any other word.
[[gnu::always_inline]] inline bool assemble_common_instruction(AssemblerState &st, int word) {
  ScanString<80> &line = st.cur_line;
  const char *text = line.data();
  const int length = line.length();
  const int readable = line.readable();
  if (length - word <= 4 || text[word + 3] != ' ' || !is_upper_letter(text[word]) ||
      !is_upper_letter(text[word + 1]) || !is_upper_letter(text[word + 2]))
    return false;
  const std::uint8_t opcode = st.opcode_index.find_letters(text + word);
  // ORG is a global keyword to the operand parser.
  if (opcode == 255 || holds_three(text + word, "ORG"))
    return false;
  std::memcpy(st.instruction.data(), text + word, 4);
  st.instruction.take_first(3);
  st.opcode = opcode;
  // Mostly one blank stands between the word and its operand.
  const int operand =
      text[word + 4] != ' '
          ? word + 4
          : word + 3 + leading_blank_count(text + word + 3, length - word - 3, readable - word - 3);
  line.drop_front(operand);
  assemble_mnemonic(st);
  return true;
}

} // namespace

// The loop over the lines is one function with everything the common lines
// run inlined into it (the instruction path too: as a call it cost more
// than its work), and never inlined into the run's start, so that it is
// compiled the same whatever code surrounds the call. The other lines'
// steps stay out of line.
[[gnu::noinline, gnu::flatten]] void pass_one(AssemblerState &st) {
  write_text(st.host, st.console, "Pass one.");
  end_line(st.host, st.console);
  while (read_source_line(st)) {
    if (!assemble_common_statement(st) && !pass_comment_line(st))
      assemble_statement(st);
  }
  if (st.symbol_flag) {
    list_local_symbols(st);
    list_global_symbols(st);
  }
}

// Out of line: see pass_one.
[[gnu::noinline]] void assemble_statement(AssemblerState &st) {
  const bool labelled = scan_label_field(st);
  strip_leading_blanks(st.cur_line);
  // After a label, mostly an instruction of three letters.
  if (labelled && st.checks == nullptr && assemble_common_instruction(st, 0))
    return;
  if (!is_comment_line(st))
    split_statement(st);
}

// The common form of a line: no label, blanks, then an instruction of three
// letters. Other lines, and runs with checks, go through the steps one by
// one.
bool assemble_common_statement(AssemblerState &st) {
  const ScanString<80> &line = st.cur_line;
  if (st.checks != nullptr || line.length() <= 3 || line.data()[0] != ' ')
    return false;
  return assemble_common_instruction(
      st, leading_blank_count(line.data(), line.length(), line.readable()));
}

bool pass_comment_line(AssemblerState &st) {
  ScanString<80> &line = st.cur_line;
  if (st.checks != nullptr || (line.length() > 2 && line.data()[0] != ';'))
    return false;
  // No label field, and only the blanks of an empty line before its ";".
  strip_leading_blanks(line);
  st.list_line.append_blanks(14);
  return true;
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

namespace {

void directive_statement(AssemblerState &st) {
  strip_leading_blanks(st.cur_line);
  st.list_line.clear();
  st.list_line.append_blanks(14);
  dispatch_directive(st);
}

} // namespace

} // namespace chain65
