/*
 * Pins down how a fixed-capacity string stores, cuts and appends text, with positions counted from
 * 1 and old bytes left in place past the length. Several tests fill a string and then shorten it,
 * so that a write beyond the new length, or a search that looks there, gives a wrong byte or
 * result. The last tests cover the substring, upper-case and wrapping 16-bit helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/int16.h"
#include "base/short_string.h"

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
  EXPECT_EQ(s.at(3), 'Z');
  EXPECT_EQ(s.at(4), 'W');
  // Writing past the length stores the byte but does not lengthen the string.
  s.set_at(5, 'Q');
  EXPECT_EQ(s.length(), 2);
  EXPECT_EQ(s.at(5), 'Q');
}

// Storing the rest of a string into itself, as the parsers do when they
// consume a field, against a byte-by-byte model: positions 1 to the new
// length take the rest, every later position keeps its old byte.
TEST(ShortString, StoringItsOwnRestKeepsEveryLaterByte) {
  for (int length = 0; length <= 80; ++length) {
    for (int from = 2; from <= length + 1; ++from) {
      std::string model(80, '\0');
      // Neighbouring positions hold different characters, so a byte that lands one place off is
      // noticed.
      for (int i = 0; i < 80; ++i)
        model[static_cast<std::size_t>(i)] = static_cast<char>('!' + i);
      ShortString<80> s(model);
      s.cut_to(length);
      const std::string rest = model.substr(static_cast<std::size_t>(from - 1),
                                            static_cast<std::size_t>(length - from + 1));
      // Source and target overlap. With length 5 and from 3, "#$%" moves to positions 1 to 3,
      // while position 4 keeps its old '$'.
      s = substring(s, from, 9999);
      model.replace(0, rest.size(), rest);
      ASSERT_EQ(s.length(), length - from + 1) << length << " " << from;
      for (int p = 1; p <= 80; ++p)
        ASSERT_EQ(s.at(p), static_cast<unsigned char>(model[static_cast<std::size_t>(p - 1)]))
            << "length " << length << ", rest from " << from << ", position " << p;
    }
  }
}

TEST(ShortString, BlanksAndPiecesWriteOnlyUpToTheirLength) {
  for (int count = 0; count <= 20; ++count) {
    ShortString<24> s(std::string(24, 'x'));
    s.cut_to(2);
    s.append_blanks(count);
    const int kept = std::min(2 + count, 24);
    EXPECT_EQ(s.view(), "xx" + std::string(static_cast<std::size_t>(kept - 2), ' '));
    // The first position after the blanks must still hold the old fill: for count 5 the length is
    // 7 and position 8 is 'x'.
    EXPECT_EQ(s.at(kept + 1), kept < 24 ? 'x' : 0) << count;
    ShortString<24> t(std::string(24, 'y'));
    t.cut_to(3);
    t.append(std::string(static_cast<std::size_t>(count), 'p'));
    EXPECT_EQ(t.at(std::min(3 + count, 24) + 1), 3 + count < 24 ? 'y' : 0) << count;
  }
}

TEST(ShortString, FirstOfFindsTheFirstStopWithinTheLength) {
  struct Case {
    std::string text;
    int from;
    int expected;
  };
  const std::string long_text = std::string(70, 'a') + ",b;";
  // Both from and the result are offsets from 0, so the result is also the number of characters
  // before the stop. Without a stop it is the length, as for "abc", which gives 3. The rows with
  // 16 and 17 characters put the stop on either side of a 16-byte boundary.
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 0, 3},
      {";abc", 0, 0},
      {"ab,c;", 0, 2},
      {"ab,c;", 3, 4},
      {"ab,c;", 5, 5},
      {std::string(17, 'x') + ",", 0, 17},
      {std::string(16, 'x') + ";,", 0, 16},
      {long_text, 0, 70},
      {long_text, 71, 72},
  };
  for (const Case &c : cases) {
    ShortString<80> s(std::string(80, ','));
    s = c.text; // the commas left beyond the length must not count
    EXPECT_EQ((first_of<',', ';'>(s, c.from)), c.expected) << c.text << " from " << c.from;
  }
  // Here the stop is the last byte of the full capacity, at offset 39.
  ShortString<40> name(std::string(39, 'n') + "+");
  EXPECT_EQ((first_of<'+', '-', '*', '/'>(name)), 39);
  name = "AB-2";
  EXPECT_EQ((first_of<'+', '-', '*', '/'>(name)), 2);
}

TEST(ShortString, JoiningStopsAtTheCapacity) {
  ShortString<255> joined(std::string(200, 'a'));
  joined.append(std::string(200, 'b'));
  EXPECT_EQ(joined.length(), 255);
  EXPECT_EQ(joined.at(200), 'a');
  EXPECT_EQ(joined.at(201), 'b');
  EXPECT_EQ(joined.at(255), 'b');
  ShortString<80> line(std::string(79, 'c'));
  // Only one of the two characters fits, so the blank is kept and the semicolon is lost.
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

// A start below 1 counts as 1 without shortening the count, so (0, 2) gives "AB" and not "A".
TEST(Substring, Table) {
  EXPECT_EQ(substring("ABC", 0, 2), "AB");
  EXPECT_EQ(substring("ABC", 3, 9999), "C");
  EXPECT_EQ(substring("ABC", 4, 1), "");
  EXPECT_EQ(substring("ABC", 2, -1), "");
  EXPECT_EQ(substring("ABC", -5, 1), "A");
  EXPECT_EQ(substring("", 1, 1), "");
}

TEST(UpperChar, ChangesOnlyLowerCaseLetters) {
  EXPECT_EQ(upper_char('a'), 'A');
  EXPECT_EQ(upper_char('z'), 'Z');
  // '`' and '{' are the direct neighbours of 'a' and 'z', where a range test off by one would
  // show.
  for (char c : std::string("'\"09AZ{`@"))
    EXPECT_EQ(upper_char(c), c);
  EXPECT_EQ(upper_char('\xE4'), '\xE4');
}

TEST(Int16, ArithmeticWraps) {
  EXPECT_EQ((Int16(32767) + Int16(1)).value(), -32768);
  EXPECT_EQ((Int16(-32768) - Int16(1)).value(), 32767);
  // The full product is 0x123400, of which the low 16 bits remain.
  EXPECT_EQ((Int16(0x1234) * Int16(0x100)).value(), 0x3400);
  EXPECT_EQ(Int16(0xC010).value(), -16368);
  EXPECT_EQ(Int16(-1).bits(), 0xFFFF);
  EXPECT_EQ(Int16(0x12FF).high_byte(), 0x12);
  EXPECT_EQ(Int16(0x12FF).low_byte(), 0xFF);
}

} // namespace
} // namespace chain65
