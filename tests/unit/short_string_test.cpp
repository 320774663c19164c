/*
 * Checks the edges of ShortString, substring, upper_char and Int16 against fixed values. A
 * ShortString keeps its length apart from its bytes, counts positions from 1 and drops what
 * exceeds its capacity. Int16 results are reduced to 16 bits and read as signed.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/int16.h"
#include "run/short_string.h"

namespace chain65 {
namespace {

TEST(ShortString, StoringCutsAtTheCapacity) {
  ShortString<12> s("ABCDEFGHIJKLM");
  EXPECT_EQ(s.view(), "ABCDEFGHIJKL");
  ShortString<80> line;
  line = std::string(100, 'x');
  EXPECT_EQ(line.length(), 80);
}

TEST(ShortString, PositionsBeyondTheLengthKeepOldBytes) {
  ShortString<6> s("XYZW");
  s = "AB";
  EXPECT_EQ(s.length(), 2);
  // Storing "AB" overwrites two bytes only, so Z and W remain behind the new length.
  EXPECT_EQ(s.at(3), 'Z');
  EXPECT_EQ(s.at(4), 'W');
  s.set_at(5, 'Q');
  EXPECT_EQ(s.length(), 2);
  EXPECT_EQ(s.at(5), 'Q');
}

TEST(ShortString, JoiningStopsAtTheCapacity) {
  ShortString<255> joined(std::string(200, 'a'));
  joined.append(std::string(200, 'b'));
  EXPECT_EQ(joined.length(), 255);
  EXPECT_EQ(joined.at(200), 'a');
  EXPECT_EQ(joined.at(201), 'b');
  EXPECT_EQ(joined.at(255), 'b');
  ShortString<80> line(std::string(79, 'c'));
  // 79 + 2 is one too many, so the semicolon is lost and the blank is last.
  line.append(" ;");
  EXPECT_EQ(line.length(), 80);
  EXPECT_EQ(line.last(), ' ');
}

TEST(ShortString, EqualityIsByteExact) {
  ShortString<40> s("LDA");
  EXPECT_TRUE(s == "LDA");
  EXPECT_FALSE(s == "lda");
  EXPECT_FALSE(s == "LDA ");
}

TEST(Substring, Table) {
  EXPECT_EQ(substring("ABC", 0, 2), "AB");
  EXPECT_EQ(substring("ABC", 3, 9999), "C");
  EXPECT_EQ(substring("ABC", 4, 1), "");
  EXPECT_EQ(substring("ABC", 2, -1), "");
  // A start below 1 counts as 1 without shortening the count.
  EXPECT_EQ(substring("ABC", -5, 1), "A");
  EXPECT_EQ(substring("", 1, 1), "");
}

TEST(UpperChar, ChangesOnlyLowerCaseLetters) {
  EXPECT_EQ(upper_char('a'), 'A');
  EXPECT_EQ(upper_char('z'), 'Z');
  for (char c : std::string("'\"09AZ{`@"))
    EXPECT_EQ(upper_char(c), c);
  EXPECT_EQ(upper_char('\xE4'), '\xE4');
}

TEST(Int16, ArithmeticWraps) {
  EXPECT_EQ((Int16(32767) + Int16(1)).value(), -32768);
  EXPECT_EQ((Int16(-32768) - Int16(1)).value(), 32767);
  // The full product is 0x123400, of which the low 16 bits stay.
  EXPECT_EQ((Int16(0x1234) * Int16(0x100)).value(), 0x3400);
  // 0xC010 is 49168, and 49168 - 65536 = -16368.
  EXPECT_EQ(Int16(0xC010).value(), -16368);
  EXPECT_EQ(Int16(-1).bits(), 0xFFFF);
  EXPECT_EQ(Int16(0x12FF).high_byte(), 0x12);
  EXPECT_EQ(Int16(0x12FF).low_byte(), 0xFF);
}

} // namespace
} // namespace chain65
