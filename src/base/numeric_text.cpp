#include "base/numeric_text.h"

#include <cstdint>
#include <string_view>

namespace chain65 {

NumberConversion convert_number(std::string_view text) {
  const int length = static_cast<int>(text.size());
  int p = 0;
  auto invalid = [](int position) { return NumberConversion{Int16(0), position}; };
  while (p < length && text[p] == ' ')
    ++p;
  if (p == length)
    return invalid(length + 1);
  bool negative = false;
  if (text[p] == '+' || text[p] == '-') {
    negative = text[p] == '-';
    ++p;
    if (p == length)
      return invalid(length + 1);
  }
  bool hex = false;
  if (text[p] == '$') {
    hex = true;
    ++p;
    if (p == length)
      return invalid(length + 1);
  }
  // Unsigned 32-bit accumulation: decimal must stay below 2^31, hex below 2^32.
  const std::uint64_t limit = hex ? (1ull << 32) : (1ull << 31);
  std::uint64_t value = 0;
  for (; p < length; ++p) {
    unsigned char c = static_cast<unsigned char>(text[p]);
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      break;
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (value >= limit)
      return invalid(p + 1);
  }
  if (p < length)
    return invalid(p + 1);
  std::uint32_t bits = static_cast<std::uint32_t>(value);
  if (negative)
    bits = 0u - bits;
  return {Int16(bits & 0xFFFF), 0};
}

ShortString<16> number_text(Int16 value, int width) {
  const int v = value.value();
  char digits[8];
  int start = 8;
  unsigned magnitude = v < 0 ? static_cast<unsigned>(-v) : static_cast<unsigned>(v);
  do {
    digits[--start] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (v < 0)
    digits[--start] = '-';
  ShortString<16> text;
  for (int blanks = width - (8 - start); blanks > 0; --blanks)
    text.append(' ');
  text.append(std::string_view(digits + start, static_cast<std::size_t>(8 - start)));
  return text;
}

} // namespace chain65
