#include "directives/dc_directive.h"

#include "base/numeric_text.h"
#include "diagnostics/fatal_error.h"
#include "diagnostics/report.h"
#include "encoding/operand_parser.h"
#include "fixups/replace_tables.h"
#include "output/listing_line.h"
#include "output/object_image.h"
#include "state/assembler_state.h"
#include "symbols/evaluate_symbol.h"

namespace chain65 {

namespace {

// I1: the byte of a symbol defined before, 0 to 255.
void dc_byte_item(AssemblerState &st);
// H: one byte per pair of hex digits of the body, an even number of them.
void dc_hex_item(AssemblerState &st);
// A: the word of a symbol, low byte first, or two zero bytes and a fix-up.
void dc_address_item(AssemblerState &st);
// C: one byte per character of the body, as written.
void dc_char_item(AssemblerState &st);
// The value of a hex digit (either case); any other character stops the run.
int hex_digit_value(AssemblerState &st, unsigned char c);

bool is_quote(unsigned char c) {
  return c == '"' || c == '\'';
}

// The item types, written before the item's opening quote.
struct DcItemType {
  std::string_view type;
  void (*place)(AssemblerState &st);
};
constexpr DcItemType dc_item_types[] = {
    {"I1", dc_byte_item},
    {"H", dc_hex_item},
    {"A", dc_address_item},
    {"C", dc_char_item},
};

} // namespace

void dc_directive(AssemblerState &st) {
  st.list_line.clear();
  list_hex_word(st, st.address);
  st.list_line.append_blanks(10);

  ScanString<80> &line = st.cur_line;
  int i = 1;
  while (i < line.length() && !is_quote(line.at(i)))
    ++i;
  if (line.empty() || i >= line.length())
    fatal_error(st, ErrorCode::bad_dc_command);
  // Cutting the line to its body moves its window, not its characters, so
  // the type's characters stay where they are.
  const std::string_view type = substring(line, 1, i - 1);
  const unsigned char quote = line.at(i);
  line.drop_front(i);
  int j = 1;
  while (line.at(j) != quote && j < line.length())
    ++j;
  if (line.at(j) != quote)
    fatal_error(st, ErrorCode::bad_dc_command);
  if (st.checks)
    st.checks->after_dc_item(st, line.view().substr(static_cast<std::size_t>(j)));
  line.cut_to(j - 1);

  for (const DcItemType &item : dc_item_types) {
    if (type == item.type) {
      item.place(st);
      return;
    }
  }
  fatal_error(st, ErrorCode::bad_dc_command);
}

void check_after_dc_item(AssemblerState &st, std::string_view rest) {
  // cur_line ends in the " ;" the reader appended, where the line had room.
  const std::size_t first = rest.find_first_not_of(' ');
  if (first == std::string_view::npos || rest[first] == ';')
    return;
  warn(st, Warning::dc_item, text_column(st, rest.substr(first)),
       "text after the DC item is ignored: each item needs a DC of its own");
}

namespace {

void dc_byte_item(AssemblerState &st) {
  st.label_name = st.cur_line;
  Int16 value;
  // The bare name A has no value: only a table entry gives the byte.
  if (!lookup_symbol(st, value).in_table)
    fatal_error(st, ErrorCode::label_not_found);
  if (value.value() > 255 || value.value() < 0)
    fatal_error(st, ErrorCode::i1_value_too_large);
  place_object_byte(st, value.low_byte());
}

void dc_hex_item(AssemblerState &st) {
  ScanString<80> &body = st.cur_line;
  if (body.length() % 2 != 0)
    fatal_error(st, ErrorCode::uneven_hex_digits);
  while (body.length() >= 2) {
    const unsigned char first = body.at(1);
    const unsigned char second = body.at(2);
    body.drop_front(2);
    const int low = hex_digit_value(st, second);
    const int high = hex_digit_value(st, first);
    place_object_byte(st, static_cast<std::uint8_t>(16 * high + low));
  }
}

int hex_digit_value(AssemblerState &st, unsigned char c) {
  const int value = digit_value(c, true);
  if (value < 0)
    fatal_error(st, ErrorCode::bad_hex_digit);
  return value;
}

void dc_address_item(AssemblerState &st) {
  st.label_name = st.cur_line;
  Int16 value;
  if (lookup_symbol(st, value).in_table) {
    place_object_byte(st, value.low_byte());
    place_object_byte(st, value.high_byte());
    return;
  }
  // Two bytes are reserved for the fix-up; zero until it is patched.
  add_local_replace(st, st.object_loc, st.label_name, mode::absolute, st.line_number);
  check_object_room(st, st.object_loc);
  check_object_room(st, st.object_loc + 1);
  place_object_byte(st, 0);
  place_object_byte(st, 0);
}

void dc_char_item(AssemblerState &st) {
  // Placing bytes leaves cur_line, the body, as it is.
  for (int k = 1; k <= st.cur_line.length(); ++k)
    place_object_byte(st, st.cur_line.at(k));
}

} // namespace

} // namespace chain65
