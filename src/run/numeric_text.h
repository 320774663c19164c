// Number text in and out: the only two conversions between text and values.
#pragma once

#include <string_view>

#include "run/int16.h"
#include "run/short_string.h"

namespace chain65 {

struct NumberConversion {
  Int16 value;        // 0 when the text is not a valid number
  int error_position; // 0 when valid; else where the conversion stopped
};

// Decimal or $hexadecimal text with an optional sign; anything else gives 0.
NumberConversion convert_number(std::string_view text);
inline Int16 number_value(std::string_view text) {
  return convert_number(text).value;
}

// Signed decimal text, right-aligned in at least `width` characters (the
// callers ask for 0 or 5; a wider field is cut at 16).
ShortString<16> number_text(Int16 value, int width);

} // namespace chain65
