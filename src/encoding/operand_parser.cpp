#include "encoding/operand_parser.h"

#include <cstdint>

#include "base/numeric_text.h"
#include "diagnostics/fatal_error.h"
#include "state/assembler_state.h"
#include "symbols/evaluate_symbol.h"

namespace chain65 {

namespace {

bool is_accumulator_base(std::uint8_t opcode) {
  return opcode == 10 || opcode == 42 || opcode == 74 || opcode == 106;
}

// Characters from position 1 up to, not including, the first of `Stops`.
template <char... Stops> std::string_view text_until(const ScanString<80> &line) {
  return line.view().substr(0, static_cast<std::size_t>(first_of<Stops...>(line)));
}

// The last ,X or ,Y before the first ";" decides ('X', 'Y' or 0 for none);
// any other comma is an error.
char index_register(AssemblerState &st) {
  char result = 0;
  const ScanString<80> &line = st.cur_line;
  // Positions 1 to the last but one are looked at; a comma's partner is the
  // character after it.
  const int end = line.length() - 1;
  for (int i = first_of<',', ';'>(line); i < end && line.data()[i] != ';';
       i = first_of<',', ';'>(line, i + 1)) {
    const char next = line.data()[i + 1];
    if (next == 'X' || next == 'Y')
      result = next;
    else
      fatal_error(st, ErrorCode::label_error);
  }
  return result;
}

// Direct operands: zero page for a value in 0..255 (never for JMP and JSR).
Int16 direct_mode(AssemblerState &st) {
  // The value first: most operands are absolute by it alone.
  const bool absolute = st.operator_.value() < 0 || st.operator_.value() > 255 ||
                        st.instruction == "JMP" || st.instruction == "JSR";
  const char index = index_register(st);
  st.operand_index = index;
  if (index == 'X')
    return absolute ? mode::absolute_x : mode::zero_page_x;
  if (index == 'Y') {
    if (st.instruction == "LDX")
      return absolute ? mode::absolute_x : mode::zero_page_x;
    // STX zp,Y is the 6502's own instruction; STX abs,Y does not exist.
    if (st.instruction == "STX" && !absolute)
      return mode::zero_page_x;
    return mode::absolute_y;
  }
  return absolute ? mode::absolute : mode::zero_page;
}

} // namespace

// cur_line is only read here, so it stays as it was. label_name is the
// reference's work string: the reference would pass through it cut to its
// capacity, and label_name then comes back as its own first 12 characters.
// Flattened: it runs once per symbol operand, and the inliner's limits would
// otherwise leave the lookup and the key's hashing out of line.
[[gnu::flatten]] bool read_symbol_operand(AssemblerState &st) {
  // Most references have one of the short forms, found by one look at their
  // first sixteen characters: a plain name first, then a byte prefix or a
  // small operand after the name.
  const ScanString<80> &line = st.cur_line;
  if (ShortReference reference;
      line.readable() >= 16 &&
      (lookup_plain_name(st, line.data(), line.length(), reference) ||
       lookup_short_reference(st, line.data(), line.length(), reference))) {
    const bool unresolved = !reference.found;
    st.operator_ = unresolved ? unresolved_marker : reference.value;
    if (unresolved)
      st.pending_label = std::string_view(line.data(), static_cast<std::size_t>(reference.size));
    st.label_name.cut_to(12);
    return unresolved;
  }
  const std::string_view reference =
      text_until<',', ' ', ')'>(st.cur_line).substr(0, decltype(st.label_name)::capacity);
  const SymbolLookup found = lookup_reference(st, reference, st.cur_line.readable(), st.operator_);
  const bool unresolved = !found.result || found.name_is_a;
  if (unresolved) {
    st.operator_ = unresolved_marker;
    st.pending_label = reference;
  }
  st.label_name.cut_to(12);
  return unresolved;
}

namespace {

// operator_ := the character between the quotes of 'c' or "c" in cur_line.
void read_char_operand(AssemblerState &st) {
  const ScanString<80> &line = st.cur_line;
  unsigned char quote = line.at(1);
  if (line.length() >= 3 && (quote == '"' || quote == '\'') && line.at(3) == quote) {
    st.operator_ = line.at(2);
    st.cur_line.clear();
    return;
  }
  fatal_error(st, ErrorCode::string_error);
}

} // namespace

bool parse_operand(AssemblerState &st, OperandOf of) {
  st.operator_ = 0;
  strip_leading_blanks(st.cur_line);
  if (st.cur_line.length() == 1)
    st.cur_line.append(';');
  ScanString<80> &line = st.cur_line;
  // A value's first character lies in the storage; an empty one reads
  // what at(1) gives.
  const unsigned char first =
      line.empty() ? line.at(1) : static_cast<unsigned char>(line.data()[0]);

  // (nothing), ; comment, A: implied, or the accumulator
  if (line.empty() || first == ';' ||
      (first == 'A' && is_accumulator_base(st.opcode) && !is_upper_letter(line.at(2)) &&
       of == OperandOf::instruction)) {
    st.addr_mode = mode::implied;
    return false;
  }

  // Bxx label: relative, settled when the file ends
  if (st.instruction.at(1) == 'B' && st.instruction != "BIT" && st.instruction != "BRK") {
    st.addr_mode = mode::relative;
    st.operator_ = unresolved_marker;
    st.pending_label = text_until<' ', ';'>(line);
    if (st.checks)
      st.checks->branch_target(st);
    line.clear();
    return true;
  }

  // (zp,X)  (zp),Y  (abs)
  if (first == '(') {
    const char index = index_register(st);
    st.operand_index = index;
    if (index == 'X')
      st.addr_mode = mode::indexed_indirect;
    else if (index == 'Y')
      st.addr_mode = mode::indirect_indexed;
    else
      st.addr_mode = mode::indirect;
    line.drop_front(1);
    return read_symbol_operand(st);
  }

  // #value  #sym  #<sym  #>sym  #'c'
  if (first == '#') {
    st.addr_mode = mode::immediate;
    line.drop_front(1);
    unsigned char c = line.at(1);
    if (c == '<' || c == '>' || is_upper_letter(c))
      return read_symbol_operand(st);
    if (c == '"' || c == '\'') {
      read_char_operand(st);
      return false;
    }
    const std::string_view number = text_until<' '>(line);
    const NumberConversion conversion = convert_number(number);
    st.operator_ = conversion.value;
    if (conversion.error_position != 0 && st.checks)
      st.checks->invalid_number(st, number);
    return false;
  }

  // sym  sym,X  sym,Y  sym+n  (a byte prefix only after #)
  if (is_upper_letter(first)) {
    bool unresolved = read_symbol_operand(st);
    if (of != OperandOf::constant)
      st.addr_mode = direct_mode(st);
    return unresolved;
  }

  // n  n,X  n,Y  $hex  $hex,X  $hex,Y
  if (is_digit(first) || first == '$') {
    std::string_view number = text_until<',', ' '>(line);
    const NumberConversion conversion = convert_number(number);
    st.operator_ = conversion.value;
    if (conversion.error_position != 0 && st.checks)
      st.checks->invalid_number(st, number);
    int ending = static_cast<int>(number.size()) + 1;
    if (ending < line.length())
      line.drop_front(ending - 1);
    else
      line.clear();
    st.addr_mode = direct_mode(st);
    return false;
  }

  fatal_error(st, ErrorCode::operator_error);
}

} // namespace chain65
