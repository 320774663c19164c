#include "base/numeric_text.h"

#include <cstdint>
#include <cstring>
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
    const int digit = digit_value(static_cast<unsigned char>(text[p]), hex);
    if (digit < 0)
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

namespace {

// The decimal digits of `magnitude`, written backwards so that they end just
// before `end`, two at a time from a table of pairs; returns where they start.
char *decimal_digits(unsigned magnitude, char *end) {
  static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324"
                                  "25262728293031323334353637383940414243444546474849"
                                  "50515253545556575859606162636465666768697071727374"
                                  "75767778798081828384858687888990919293949596979899";
  char *start = end;
  // For 12345 this writes 45, then 23, and leaves 1 for the code below; 0 still gives one digit.
  for (; magnitude >= 100; magnitude /= 100) {
    start -= 2;
    std::memcpy(start, pairs + 2 * (magnitude % 100), 2);
  }
  if (magnitude >= 10) {
    start -= 2;
    std::memcpy(start, pairs + 2 * magnitude, 2);
  } else {
    *--start = static_cast<char>('0' + magnitude);
  }
  return start;
}

// The signed decimal text of v, ending just before `end`; returns its start.
char *signed_decimal(int v, char *end) {
  // Negated as unsigned, which is defined for every int.
  char *start =
      decimal_digits(v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v), end);
  if (v < 0)
    *--start = '-';
  return start;
}

} // namespace

ShortString<16> number_text(Int16 value, int width) {
  char digits[8];
  const char *start = signed_decimal(value.value(), digits + 8);
  const int length = static_cast<int>(digits + 8 - start);
  ShortString<16> text;
  text.append_blanks(width - length);
  text.append(std::string_view(start, static_cast<std::size_t>(length)));
  return text;
}

ShortString<6> line_number_text(Int16 line_number) {
  // number_text(line_number, 5) and a blank, cut to six characters.
  char field[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  // Ends before field[7], which stays the trailing blank. 42 starts at 5 and is moved back to 2,
  // giving "   42 "; -12345 starts at 1 and fills all six places, without the blank.
  int start = static_cast<int>(signed_decimal(line_number.value(), field + 7) - field);
  if (start > 2)
    start = 2; // right-aligned in five columns
  return ShortString<6>(std::string_view(field + start, 6));
}

ShortString<3> status_text(int status) {
  char digits[3] = {'0', '0', '0'};
  // The zeros already there pad short numbers: 7 gives "007", and 1234 gives "234".
  decimal_digits(static_cast<unsigned>(status % 1000), digits + 3);
  return ShortString<3>(std::string_view(digits, 3));
}

} // namespace chain65
