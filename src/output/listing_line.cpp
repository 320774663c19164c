#include "output/listing_line.h"

#include <cstring>

#include "base/numeric_text.h"
#include "base/text_scan.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// Appends the two hexadecimal digits of b to list_line.
void list_hex_byte(AssemblerState &st, std::uint8_t b) {
  st.list_line.append(std::string_view(hex_pair(b), 2));
}

} // namespace

void list_hex_word(AssemblerState &st, Int16 w) {
  list_hex_byte(st, w.high_byte());
  list_hex_byte(st, w.low_byte());
}

namespace {

// listing_number's text for st.line_number when it is not the number after
// the one listed last with its last digit below 9.
void renumber(AssemblerState &st) {
  char *text = st.listed_number_text.data();
  const int v = st.line_number.value();
  if (v > 1 && st.listed_number.value() == v - 1) {
    // Both numbers have at most five digits: no sign, and a blank to grow into.
    int i = 4;
    while (text[i] == '9')
      text[i--] = '0';
    text[i] = text[i] == ' ' ? '1' : static_cast<char>(text[i] + 1);
  } else {
    const ShortString<6> number = line_number_text(st.line_number);
    std::memcpy(text, number.data(), 6);
  }
}

// The six characters of line_number_text for st.line_number, counted on from
// the previous listing line's text where that is a plain increment.
[[gnu::always_inline]] inline const char *listing_number(AssemblerState &st) {
  char *text = st.listed_number_text.data();
  const int v = st.line_number.value();
  // Nine times in ten: the number after the one listed last, by its last digit.
  if (v > 1 && st.listed_number.value() == v - 1 && text[4] >= '0' && text[4] < '9')
    ++text[4];
  else
    renumber(st);
  // v, not line_number again: to the compiler the digit's store may have
  // changed it.
  st.listed_number = Int16(v);
  return text;
}

// Number, code field, source text and line end, in one piece at `to`.
[[gnu::always_inline]] inline std::size_t form_listing_line(AssemblerState &st, char *to) {
  // The number text always fills its six characters.
  std::memcpy(to, listing_number(st), 6);
  std::size_t n = 6;
  // Fixed pieces of sixteen characters, the first sixteen or all eighty: the
  // buffer has room for a whole string's capacity, and what lies past the
  // length is written over or left out.
  auto put = [&](const ShortString<80> &text) {
    const int length = text.length();
    const char *from = text.data();
    store16(to + n, load16(from));
    // Written out: the compiler's choice whether to unroll a loop changes
    // with the code around it.
    if (length > 16) {
      store16(to + n + 16, load16(from + 16));
      if (length > 32) {
        store16(to + n + 32, load16(from + 32));
        store16(to + n + 48, load16(from + 48));
        store16(to + n + 64, load16(from + 64));
      }
    }
    n += static_cast<std::size_t>(length);
  };
  put(st.list_line);
  put(st.temp_line);
  to[n++] = '\r';
  to[n++] = '\n';
  return n;
}

// Room for a listing line formed in fixed-size moves: number, both strings at
// their full capacity, line end.
constexpr std::size_t listing_line_room = 6 + 80 + 80 + 2;

} // namespace

void list_statement(AssemblerState &st) {
  // Mostly the listing goes to its file on disk: formed in its buffer.
  if (st.print_flag && !st.list_file.is_console()) {
    TextFile &to = st.list_file;
    const std::size_t start = to.buffered.size();
    to.buffered.commit_to(start + form_listing_line(st, to.buffered.room(listing_line_room)));
    flush_if_full(st.host, to);
    return;
  }
  char line[listing_line_room];
  write_text(st.host, st.print_flag ? st.list_file : st.console,
             std::string_view(line, form_listing_line(st, line)));
}

} // namespace chain65
