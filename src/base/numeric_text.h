// Numbers as text: the one conversion from text to a value (decimal or $hex),
// and the decimal and hexadecimal text that messages and listings show.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/int16.h"
#include "base/short_string.h"

namespace chain65 {

struct NumberConversion {
  Int16 value;        // 0 when the text is not a valid number
  int error_position; // 0 when valid; else where the conversion stopped
};

// The value of the digit `c`: 0 to 9, and with `hex` also A to F in either
// case for 10 to 15; -1 when `c` is no such digit.
constexpr int digit_value(unsigned char c, bool hex) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (hex && c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (hex && c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Decimal or $hexadecimal text with an optional sign; anything else gives 0.
NumberConversion convert_number(std::string_view text);
// The value of the number text, 0 when it is not a valid number.
inline Int16 number_value(std::string_view text) {
  return convert_number(text).value;
}

// Signed decimal text, right-aligned in at least `width` characters (the
// callers ask for 0 or 5; a wider field is cut at 16).
ShortString<16> number_text(Int16 value, int width);

// The line number right-aligned in five columns and a blank, cut to six
// characters, as it stands in front of every listing line.
ShortString<6> line_number_text(Int16 line_number);

// The last three decimal digits of an exit status (0 or more), zero-filled,
// as the failure message prints them.
ShortString<3> status_text(int status);

namespace detail {

// The two upper-case hexadecimal digits of each byte, as two-byte values in
// the machine's byte order, indexed by the byte itself: one load a pair.
inline constexpr auto hex_pairs = [] {
  static_assert(std::endian::native == std::endian::little ||
                std::endian::native == std::endian::big);
  std::array<std::uint16_t, 256> values{};
  constexpr char digits[] = "0123456789ABCDEF";
  for (int v = 0; v < 256; ++v) {
    const unsigned first = static_cast<unsigned char>(digits[v >> 4]);
    const unsigned second = static_cast<unsigned char>(digits[v & 15]);
    values[static_cast<std::size_t>(v)] = static_cast<std::uint16_t>(
        std::endian::native == std::endian::little ? first | second << 8 : first << 8 | second);
  }
  return values;
}();

} // namespace detail

// The two upper-case hexadecimal digits of a byte, as the listing shows it.
inline const char *hex_pair(std::uint8_t b) {
  return reinterpret_cast<const char *>(&detail::hex_pairs[b]);
}

// Writes hex_pair(b) to to[0..2).
inline void put_hex_pair(char *to, std::uint8_t b) {
  std::memcpy(to, &detail::hex_pairs[b], 2);
}

} // namespace chain65
