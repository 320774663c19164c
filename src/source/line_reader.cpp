#include "source/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "run/assembler_state.h"
#include "run/numeric_text.h"

namespace chain65 {

ShortString<6> line_number_text(Int16 line_number) {
  // number_text(line_number, 5) and a blank, cut to six characters.
  static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324"
                                  "25262728293031323334353637383940414243444546474849"
                                  "50515253545556575859606162636465666768697071727374"
                                  "75767778798081828384858687888990919293949596979899";
  char field[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  const int v = line_number.value();
  unsigned magnitude = v < 0 ? static_cast<unsigned>(-v) : static_cast<unsigned>(v);
  int start = 7; // field[7] is the blank after the number
  for (; magnitude >= 100; magnitude /= 100) {
    start -= 2;
    std::memcpy(field + start, pairs + 2 * (magnitude % 100), 2);
  }
  if (magnitude >= 10) {
    start -= 2;
    std::memcpy(field + start, pairs + 2 * magnitude, 2);
  } else {
    field[--start] = static_cast<char>('0' + magnitude);
  }
  if (v < 0)
    field[--start] = '-';
  if (start > 2)
    start = 2; // right-aligned in five columns
  return ShortString<6>(std::string_view(field + start, 6));
}

namespace {

// Upper-cases the letters a to z of text[0..n) up to the first quote, eight
// bytes at a time where no quote is among them.
void upper_case_to_first_quote(char *text, int n) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  auto has_byte = [&](std::uint64_t w, unsigned char b) {
    std::uint64_t x = w ^ (ones * b);
    return ((x - ones) & ~x & highs) != 0;
  };
  auto upper_word = [&](std::uint64_t w) {
    const std::uint64_t low7 = w & ~highs;
    const std::uint64_t from_a = low7 + ones * (0x80 - 'a');
    const std::uint64_t past_z = low7 + ones * (0x80 - 'z' - 1);
    return w ^ (((from_a ^ past_z) & ~w & highs) >> 2); // clears bit 5 of a to z
  };
  int p = 0;
  bool quote_seen = false;
  for (; p + 8 <= n; p += 8) {
    std::uint64_t w;
    std::memcpy(&w, text + p, 8);
    if (has_byte(w, '\'') || has_byte(w, '"')) {
      quote_seen = true;
      break;
    }
    w = upper_word(w);
    std::memcpy(text + p, &w, 8);
  }
  if (!quote_seen && p < n && n >= 8) {
    // The last eight positions, some of them done already: upper case twice
    // is upper case once. Only a quote among them needs the loop below.
    std::uint64_t w;
    std::memcpy(&w, text + n - 8, 8);
    if (!has_byte(w, '\'') && !has_byte(w, '"')) {
      w = upper_word(w);
      std::memcpy(text + n - 8, &w, 8);
      return;
    }
  }
  for (; p < n; ++p) {
    const char c = text[p];
    if (c == '\'' || c == '"')
      return;
    if (c >= 'a' && c <= 'z')
      text[p] = static_cast<char>(c - 32);
  }
}

} // namespace

void strip_leading_blanks(AssemblerState &st) {
  const char *text = st.cur_line.data();
  const int length = st.cur_line.length();
  int n = 0;
  // Eight positions at a time while they lie within the capacity; a count
  // past the length is cut to it below.
  constexpr std::uint64_t blanks = 0x2020202020202020ull;
  while (n + 8 <= ShortString<80>::capacity && n < length) {
    std::uint64_t w;
    std::memcpy(&w, text + n, 8);
    w ^= blanks;
    if (w != 0) {
      n += __builtin_ctzll(w) / 8;
      break;
    }
    n += 8;
  }
  while (n < length && text[n] == ' ')
    ++n;
  if (n > length)
    n = length;
  if (n > 0)
    st.cur_line.assign(st.cur_line.view().substr(static_cast<std::size_t>(n)));
}

namespace {

// The six characters of line_number_text for st.line_number, counted on from
// the previous listing line's text where that is a plain increment.
const char *listing_number(AssemblerState &st) {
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
  st.listed_number = st.line_number;
  return text;
}

// Number, code field, source text and line end, in one piece at `to`.
std::size_t form_listing_line(AssemblerState &st, char *to) {
  // The number text always fills its six characters.
  std::memcpy(to, listing_number(st), 6);
  std::size_t n = 6;
  copy_forward(to + n, st.list_line.data(), static_cast<std::size_t>(st.list_line.length()));
  n += static_cast<std::size_t>(st.list_line.length());
  copy_forward(to + n, st.temp_line.data(), static_cast<std::size_t>(st.temp_line.length()));
  n += static_cast<std::size_t>(st.temp_line.length());
  to[n++] = '\r';
  to[n++] = '\n';
  return n;
}

constexpr std::size_t listing_line_room = 6 + 80 + 80 + 2;

} // namespace

bool read_source_line(AssemblerState &st) {
  if (st.list_flag) {
    TextFile &to = st.print_flag ? st.list_file : st.console;
    if (!to.is_console()) {
      to.buffered.commit(form_listing_line(st, to.buffered.room(listing_line_room)));
      flush_if_full(st, to);
    } else {
      char line[listing_line_room];
      write_text(st, to, std::string_view(line, form_listing_line(st, line)));
    }
  }
  ++st.line_number;
  st.list_line.clear();
  st.temp_line.clear();
  if (at_end(st, st.source_file, IoPlace::read_source_file))
    return false;
  st.cur_line = read_text(st, st.source_file, 80, IoPlace::read_source_file);
  skip_line(st, st.source_file, IoPlace::read_source_file);
  st.temp_line = st.cur_line;
  st.cur_line.append(" ;");
  // Upper case stops at the first quote: quoted text keeps its case.
  upper_case_to_first_quote(st.cur_line.data(), st.cur_line.length());
  return true;
}

} // namespace chain65
