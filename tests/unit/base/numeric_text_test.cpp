/*
 * Checks conversions between text and 16-bit numbers, three-digit statuses and hex pairs, with
 * chosen cases for the edges and loops over whole ranges. Text is turned into numbers through a
 * parameter table for the values and a separate test for error_position, which is 0 on success and
 * otherwise the place, from 1, where reading stopped. The other direction is compared with padded,
 * a plain model built on std::to_string. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>

#include "base/numeric_text.h"

namespace chain65 {
namespace {

// text is only pointed at, so it must outlive the test run, as string literals do. value is the
// signed result after wrapping to 16 bits.
struct ValueCase {
  const char *text;
  int value;
};

// A case is named by its text, so that test names tell them apart.
void PrintTo(const ValueCase &c, std::ostream *out) {
  *out << ::testing::PrintToString(std::string(c.text));
}

class NumberValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumberValue, ConvertsOrGivesZero) {
  EXPECT_EQ(number_value(GetParam().text).value(), GetParam().value)
      << '"' << GetParam().text << '"';
}

// Leading blanks are skipped, trailing ones are errors, and a sign must stand before the $. Values
// that pass the range check keep their low 16 bits as a signed number: 70000 - 65536 = 4464, and
// $12345 is 74565, giving 9029. Leading zeros do not count towards the range.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberValue,
    ::testing::Values(ValueCase{"", 0}, ValueCase{"   ", 0}, ValueCase{"-", 0}, ValueCase{"$", 0},
                      ValueCase{"  12", 12}, ValueCase{"12 ", 0}, ValueCase{"+12", 12},
                      ValueCase{"-12", -12}, ValueCase{"$1F", 31}, ValueCase{"$1f", 31},
                      ValueCase{"-$10", -16}, ValueCase{"$-10", 0}, ValueCase{"12AB", 0},
                      ValueCase{"+ 5", 0}, ValueCase{"65535", -1}, ValueCase{"70000", 4464},
                      ValueCase{"2147483647", -1}, ValueCase{"2147483648", 0},
                      ValueCase{"$FFFFFFFF", -1}, ValueCase{"$100000000", 0},
                      ValueCase{"$000000012", 18}, ValueCase{"$12345", 9029},
                      ValueCase{"0000000000012", 12}, ValueCase{"\t1", 0}, ValueCase{"1,X", 0},
                      ValueCase{"--1", 0}, ValueCase{"$FFFF", -1}, ValueCase{"-32768", -32768}));

TEST(NumberValue, ErrorPositionNamesTheStoppingCharacter) {
  EXPECT_EQ(convert_number("12").error_position, 0);
  EXPECT_EQ(convert_number("12AB").error_position, 3);
  EXPECT_EQ(convert_number("").error_position, 1);
  // When the text ends too early, the position is one past its last character: 3 for these two
  // characters.
  EXPECT_EQ(convert_number(" -").error_position, 3);
  EXPECT_EQ(convert_number("$").error_position, 2);
}

TEST(NumberText, RightAlignsSignedDecimals) {
  EXPECT_EQ(number_text(7, 5), "    7");
  EXPECT_EQ(number_text(32767, 5), "32767");
  // The width is a minimum, so a longer number is never cut.
  EXPECT_EQ(number_text(-32768, 5), "-32768");
  EXPECT_EQ(number_text(0, 0), "0");
  EXPECT_EQ(number_text(-1, 0), "-1");
  EXPECT_EQ(number_text(Int16(0xC000), 0), "-16384");
}

TEST(LineNumberText, FieldIsFiveColumnsAndABlank) {
  EXPECT_EQ(line_number_text(1).view(), "    1 ");
  EXPECT_EQ(line_number_text(0).view(), "    0 ");
  EXPECT_EQ(line_number_text(-1).view(), "   -1 ");
  EXPECT_EQ(line_number_text(32767).view(), "32767 ");
  EXPECT_EQ(line_number_text(-32768).view(), "-32768");
  EXPECT_EQ(line_number_text(-1234).view(), "-1234 ");
}

// std::to_string's text of value, right-aligned in at least width characters.
std::string padded(int value, std::size_t width) {
  // The size test must come before the subtraction, which is unsigned: 5 - 6 would wrap to a huge
  // count of blanks.
  const std::string digits = std::to_string(value);
  return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

// Every 16-bit value, so every digit boundary (9 and 10, 99 and 100, ...)
// and both ends.
TEST(NumberText, EveryValueAsSignedDecimal) {
  // The counter is an int because a 16-bit one could never exceed 32767 and end the loop.
  for (int v = -32768; v <= 32767; ++v) {
    ASSERT_EQ(number_text(v, 0).view(), padded(v, 0)) << v;
    ASSERT_EQ(number_text(v, 5).view(), padded(v, 5)) << v;
    // Cutting to six characters drops the blank only for the six-character numbers from -32768 to
    // -10000.
    ASSERT_EQ(line_number_text(v).view(), (padded(v, 5) + " ").substr(0, 6)) << v;
  }
}

// Statuses past 255 too: the last three digits of any count up to 65535.
TEST(StatusText, EveryCountAsItsLastThreeDigits) {
  for (int s = 0; s <= 65535; ++s) {
    // Two zeros in front guarantee three digits to take: 7 becomes "007", and 1203 becomes
    // "001203", then "203".
    const std::string digits = "00" + std::to_string(s);
    ASSERT_EQ(status_text(s).view(), digits.substr(digits.size() - 3)) << s;
  }
}

TEST(StatusText, ThreeDigitsZeroFilled) {
  EXPECT_EQ(status_text(0).view(), "000");
  EXPECT_EQ(status_text(2).view(), "002");
  EXPECT_EQ(status_text(20).view(), "020");
  EXPECT_EQ(status_text(162).view(), "162");
  EXPECT_EQ(status_text(1203).view(), "203");
}

// Both forms of a byte's hex digits, for every byte: the text and the
// two-byte values that put_hex_pair stores.
TEST(HexPair, EveryByteAsTwoUpperCaseDigits) {
  for (int b = 0; b < 256; ++b) {
    char expected[3];
    std::snprintf(expected, sizeof expected, "%02X", b);
    EXPECT_EQ(std::string(hex_pair(static_cast<std::uint8_t>(b)), 2), expected) << b;
    // The dashes on both sides show a store that reaches beyond its two bytes.
    char put[4] = {'-', '-', '-', '-'};
    put_hex_pair(put + 1, static_cast<std::uint8_t>(b));
    EXPECT_EQ(std::string(put, 4), std::string("-") + expected + "-") << b;
  }
}

} // namespace
} // namespace chain65
