// The two text functions at their limits: numbers just past their range, and
// a stop character that an earlier, longer value left past the length.
#include <gtest/gtest.h>

#include <string>

#include "base/numeric_text.h"
#include "base/short_string.h"

namespace chain65 {
namespace {

TEST(ConvertNumber, StopsAtTheTenthCharacterPastTheRange) {
  for (const char *text : {"2147483648", "$100000000", "99999999999"}) {
    const NumberConversion conversion = convert_number(text);
    EXPECT_EQ(conversion.error_position, 10) << text;
    EXPECT_EQ(conversion.value.value(), 0) << text;
  }
}

TEST(FirstOf, IgnoresAStopLeftPastTheLengthBeyondSixteen) {
  ShortString<40> text(std::string(25, 'y') + ",");
  text = std::string(18, 'x'); // positions 19 to 25 keep "yyyyyyy,"
  ASSERT_EQ(text.at(26), ',');
  EXPECT_EQ((first_of<',', ';'>(text)), 18);
  EXPECT_EQ((first_of<',', ';'>(text, 17)), 18);
}

} // namespace
} // namespace chain65
