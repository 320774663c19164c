// Each word and vector primitive against the plain byte loop it stands for,
// on random bytes drawn mostly from the characters that matter to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/text_scan.h"

namespace chain65 {
namespace {

// Each test seeds its own generator with a constant, so a reported round can be found again by
// rerunning that test alone.
constexpr int rounds = 4000;

// Random bytes, most of them from `interesting`.
std::string random_bytes(std::mt19937 &random, std::size_t n, std::string_view interesting) {
  // interesting must not be empty, since its size is a divisor. One byte in four is drawn from all
  // 256 values, so bytes outside the set are met too.
  std::string s(n, '\0');
  for (char &c : s)
    c = random() % 4 != 0 ? interesting[random() % interesting.size()]
                          : static_cast<char>(random() & 0xFF);
  return s;
}

// s must hold at least eight bytes.
std::uint64_t word_of(const std::string &s) {
  return load_word(s.data());
}

// The index of the first byte flagged, or 8 when none is.
int first_flag_or_8(std::uint64_t mask) {
  // Zero is answered here, so first_flagged is only asked about a mask with a bit set.
  return mask == 0 ? 8 : first_flagged(mask);
}

TEST(TextScan, WordLoadsAndStoresKeepByteOrder) {
  const std::string text = "ABCDEFGH";
  const std::uint64_t w = word_of(text);
  // Character k sits in bits 8k to 8k + 7, so 'A' is the lowest byte.
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(static_cast<char>(w >> (8 * k)), text[static_cast<std::size_t>(k)]);
  // Eight bytes are a case of their own because shifting a 64-bit value by 64 is undefined. For n
  // = 3 the mask is $FFFFFF.
  for (std::size_t n = 0; n <= 8; ++n)
    EXPECT_EQ(load_low_bytes(text.data(), n), n == 8 ? w : w & ((1ull << (8 * n)) - 1)) << n;
  // The dots after the first n characters must survive, so a store of a full word would fail.
  for (int n = 0; n < 8; ++n) {
    std::string to = "........";
    store_low_bytes(to.data(), w, n);
    EXPECT_EQ(to, text.substr(0, static_cast<std::size_t>(n)) +
                      std::string(static_cast<std::size_t>(8 - n), '.'))
        << n;
  }
}

TEST(TextScan, ByteFlagsAreExactUpToTheFirst) {
  std::mt19937 random(1);
  for (int round = 0; round < rounds; ++round) {
    const std::string s = random_bytes(random, 8, "\r\n\x1a\t 'AZaz\x7f\x80");
    const std::uint64_t w = word_of(s);
    // The bound runs from 0, which no byte is below, to 128, which separates the bytes with a
    // clear top bit from the others.
    const auto n = static_cast<unsigned char>(random() % 129);
    const auto b = static_cast<unsigned char>(s[random() % 8]);
    int first_below = 8, first_equal = 8;
    // Going down from the last byte leaves the lowest match in each variable. Only that first flag
    // is compared; flags above it are not checked here.
    for (int k = 7; k >= 0; --k) {
      const auto c = static_cast<unsigned char>(s[static_cast<std::size_t>(k)]);
      if (c < n)
        first_below = k;
      if (c == b)
        first_equal = k;
    }
    EXPECT_EQ(first_flag_or_8(bytes_below(w, n)), first_below) << round;
    EXPECT_EQ(first_flag_or_8(bytes_equal_to(w, b)), first_equal) << round;
    // find gives npos, the largest size_t, for a missing quote, so the smaller result is the first
    // quote of either kind. With neither, the next line turns npos into 8.
    const auto quote = static_cast<std::size_t>(std::min(s.find('\''), s.find('"')));
    EXPECT_EQ(first_flag_or_8(quote_flags(w)), static_cast<int>(std::min<std::size_t>(quote, 8)));
  }
}

TEST(TextScan, UpperWordChangesOnlyLettersAToZ) {
  for (int c = 0; c < 256; ++c) {
    const std::string s(8, static_cast<char>(c));
    const std::uint64_t upper = upper_word(word_of(s));
    const char expected = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c);
    EXPECT_EQ(upper, word_of(std::string(8, expected))) << c;
  }
  // Equal bytes cannot show one byte disturbing its neighbour, so mixed words follow, rich in the
  // characters just outside both letter ranges.
  std::mt19937 random(2);
  for (int round = 0; round < rounds; ++round) {
    std::string s = random_bytes(random, 8, "`az{@AZ[");
    const std::uint64_t upper = upper_word(word_of(s));
    for (char &c : s)
      c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    EXPECT_EQ(upper, word_of(s)) << round;
  }
}

// The normal form by its rule, one character at a time.
std::string plain_normal_form(std::string s, int at, int &first_quote) {
  // first_quote is carried in and out: negative means no quote so far, and at is the line position
  // of s[0]. With at = 16, a quote at k = 3 stores 19, and letters after it keep their case. A
  // value already set is never replaced.
  for (std::size_t k = 0; k < s.size(); ++k) {
    if (first_quote < 0 && (s[k] == '\'' || s[k] == '"'))
      first_quote = at + static_cast<int>(k);
    if (first_quote < 0 && s[k] >= 'a' && s[k] <= 'z')
      s[k] = static_cast<char>(s[k] - 32);
  }
  return s;
}

TEST(TextScan, NormalFormOfEightAndSixteen) {
  std::mt19937 random(3);
  for (int round = 0; round < rounds; ++round) {
    const int at = static_cast<int>(random() % 64);
    // About a quarter of the rounds start with a quote already seen; then the text and the
    // position must both come back unchanged.
    const int seen = random() % 4 == 0 ? static_cast<int>(random() % 64) : -1;
    const std::string s8 = random_bytes(random, 8, "abzAZ'\"`{ ");
    int q_plain = seen, q_word = seen;
    const std::string expected8 = plain_normal_form(s8, at, q_plain);
    std::string got8(8, '\0');
    store_word(got8.data(), normal_form(word_of(s8), at, q_word));
    EXPECT_EQ(got8, expected8) << round;
    EXPECT_EQ(q_word, q_plain) << round;

    const std::string s16 = random_bytes(random, 16, "abzAZ'\"`{ ");
    q_plain = q_word = seen;
    const std::string expected16 = plain_normal_form(s16, at, q_plain);
    std::string got16(16, '\0');
    store16(got16.data(), normal_form(load16(s16.data()), at, q_word));
    EXPECT_EQ(got16, expected16) << round;
    EXPECT_EQ(q_word, q_plain) << round;

    // The character form, over a whole line from its start.
    std::string line = random_bytes(random, 1 + random() % 80, "abzAZ'\"`{ ");
    // put_normal_form reports no quote position, so only the text is compared. Lengths of 1 to 80
    // include lines that are no multiple of 8 or 16.
    int q_line = -1;
    const std::string expected_line = plain_normal_form(line, 0, q_line);
    put_normal_form(line.data(), line.size());
    EXPECT_EQ(line, expected_line) << round;
  }
}

TEST(TextScan, LineStopIsTheFirstCrLfOrCtrlZ) {
  std::mt19937 random(4);
  for (int round = 0; round < rounds; ++round) {
    const std::size_t n = random() % 100;
    // Mostly plain characters, with controls below 27 that do not stop a line.
    std::string s = random_bytes(random, n, "abcdefgh \t\x01\x19");
    // A stop is planted in about two thirds of the non-empty rounds, but the random bytes may hold
    // an earlier one, so the expected place is searched for.
    if (n > 0 && random() % 3 != 0)
      s[random() % n] = "\r\n\x1a"[random() % 3];
    std::size_t expected = 0;
    while (expected < n && !ends_text_line(s[expected]))
      ++expected;
    std::size_t passed = 0;
    const std::size_t stop = find_line_stop(s.data(), n, [&](std::size_t at, Bytes16 v) {
      // Pieces must arrive in order, without gap or overlap, 16 bytes each. With a stop at 37, the
      // piece at 32 must not be handed over, since it would end at 48.
      EXPECT_EQ(at, passed);
      EXPECT_EQ(std::memcmp(&v, s.data() + at, 16), 0);
      passed = at + 16;
    });
    EXPECT_EQ(stop, expected) << round;
    EXPECT_LE(passed, stop) << round; // only pieces before the stop are handed over
    EXPECT_EQ(find_line_stop(s.data(), n), expected) << round;
  }
}

TEST(TextScan, FirstOfCharsLooksOnlyWithinTheLength) {
  std::mt19937 random(5);
  for (int round = 0; round < rounds; ++round) {
    constexpr int capacity = 80;
    // All 80 bytes are filled, so stop characters also lie past n, where they must be ignored.
    const std::string s = random_bytes(random, capacity, "ab ,;X");
    const int n = static_cast<int>(random() % (capacity + 1));
    const int from = static_cast<int>(random() % (capacity + 1));
    int expected = from;
    while (expected < n && s[static_cast<std::size_t>(expected)] != ',' &&
           s[static_cast<std::size_t>(expected)] != ';')
      ++expected;
    // A start at or past the length gives the length: n = 10 and from = 50 yield 10.
    if (from >= n)
      expected = n > from ? from : n;
    EXPECT_EQ((first_of_chars<',', ';'>(s.data(), from, n, capacity)), std::max(expected, 0))
        << round << " n " << n << " from " << from;
  }
}

TEST(TextScan, LeadingBlankCountStopsAtTheLength) {
  std::mt19937 random(6);
  for (int round = 0; round < rounds; ++round) {
    // Exactly `capacity` bytes, so that the sanitizer sees a read past them.
    const int capacity = static_cast<int>(random() % 81);
    std::vector<char> s(static_cast<std::size_t>(capacity), ' ');
    const int blanks = static_cast<int>(random() % (capacity + 1));
    // Blanks go on after the planted character, so a count that passes over it comes out too high.
    // A tab is not a blank here.
    if (blanks < capacity)
      s[static_cast<std::size_t>(blanks)] = "x\t;"[random() % 3];
    const int length = static_cast<int>(random() % (capacity + 1));
    EXPECT_EQ(leading_blank_count(s.data(), length, capacity), std::min(blanks, length)) << round;
  }
}

TEST(TextScan, CopyForwardWritesExactlyItsBytes) {
  std::mt19937 random(7);
  for (int round = 0; round < rounds; ++round) {
    std::array<char, 128> buffer;
    for (char &c : buffer)
      c = static_cast<char>(random() & 0xFF);
    const std::size_t n = random() % 40;
    const std::size_t to = random() % 40;
    const std::size_t from = to + random() % 40; // at or after `to`: a move left, or apart
    // The model moves from the untouched buffer into a separate copy, so overlap cannot affect it.
    // Comparing all 128 bytes also finds writes outside the target; the furthest byte used is at
    // index 116.
    std::array<char, 128> expected = buffer;
    std::memmove(expected.data() + to, buffer.data() + from, n);
    copy_forward(buffer.data() + to, buffer.data() + from, n);
    EXPECT_EQ(buffer, expected) << round << " n " << n << " to " << to << " from " << from;
  }
}

TEST(TextScan, FillBlanksWritesExactlyItsBytes) {
  for (std::size_t count = 0; count <= 40; ++count) {
    // Eight dots remain even at the largest count, to show a fill that runs too far.
    std::string s(48, '.');
    fill_blanks(s.data(), count);
    EXPECT_EQ(s, std::string(count, ' ') + std::string(48 - count, '.')) << count;
  }
}

TEST(TextScan, PutPadded12WritesTheNameAndBlanksOnly) {
  std::mt19937 random(12);
  for (int n = 0; n <= 12; ++n) {
    // The source has exactly 12 bytes and random content after n, which must come out as blanks.
    // The last four dots guard the end of the target.
    std::string from(12, '\0'), to(16, '.');
    for (char &c : from)
      c = static_cast<char>(random() & 0xFF);
    put_padded_12(to.data(), from.data(), n);
    EXPECT_EQ(to, from.substr(0, static_cast<std::size_t>(n)) +
                      std::string(static_cast<std::size_t>(12 - n), ' ') + "....")
        << n;
  }
}

TEST(TextScan, MaskBitsGatherEveryElement) {
  std::mt19937 random(8);
  for (int round = 0; round < rounds; ++round) {
    Bytes16 v;
    for (int k = 0; k < 16; ++k)
      v[k] = static_cast<unsigned char>(random() % 3 == 0 ? 'x' : random() & 0xFF);
    const Mask16 found = v == 'x';
    unsigned expected = 0;
    for (int k = 0; k < 16; ++k)
      if (v[k] == 'x')
        expected |= 1u << k;
    EXPECT_EQ(set_bits(found), expected) << round;
    EXPECT_EQ(any_set(found), expected != 0) << round;
    // The lowest position is asked for only when some element matched.
    if (expected != 0) {
      EXPECT_EQ(first_set(found), std::countr_zero(expected)) << round;
      int first = 0;
      while (v[first] != 'x')
        ++first;
      EXPECT_EQ(lowest_flag(expected), first) << round;
    }
    std::uint64_t halves[2];
    std::memcpy(halves, &found, 16);
    // The second half holds elements 8 to 15, so its bits move up by eight to line up with
    // expected.
    EXPECT_EQ(high_bits(halves[0]) | high_bits(halves[1]) << 8, expected) << round;
    // The lower seven bits of each byte are random as well, and high_bits must ignore them.
    const std::uint64_t w = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    unsigned highs = 0;
    for (int k = 0; k < 8; ++k)
      highs |= static_cast<unsigned>((w >> (8 * k + 7)) & 1) << k;
    EXPECT_EQ(high_bits(w), highs) << round;
  }
}

TEST(TextScan, HoldsThreeLooksAtTheFirstThreeOnly) {
  std::mt19937 random(10);
  for (int round = 0; round < rounds; ++round) {
    // A fourth byte is drawn so that whatever follows the three letters is seen not to matter.
    const std::string s = random_bytes(random, 4, "ORGX\0");
    const bool plain = s[0] == 'O' && s[1] == 'R' && s[2] == 'G';
    EXPECT_EQ(holds_three(s.data(), "ORG"), plain) << round;
  }
}

TEST(TextScan, LineStopsAndBlends) {
  std::mt19937 random(9);
  for (int round = 0; round < rounds; ++round) {
    const std::string s = random_bytes(random, 16, "\r\n\x1a\t\x1b\x00 aZ");
    const std::string old = random_bytes(random, 16, "xy");
    const Bytes16 v = load16(s.data());
    // Between 0 and 16 leading elements are kept: with 5, elements 0 to 4 come from v and 5 to 15
    // from old.
    const Mask16 keep = below_index(static_cast<int>(random() % 17));
    const Mask16 low = below_27(v);
    const Mask16 stops = line_stops(v);
    const Bytes16 blended = blend16(keep, v, load16(old.data()));
    for (int k = 0; k < 16; ++k) {
      // The byte must be unsigned: as a signed char, values from $80 up would be negative and
      // count as below 27.
      const auto c = static_cast<unsigned char>(s[static_cast<std::size_t>(k)]);
      ASSERT_EQ(low[k] != 0, c < 27) << round << " " << k;
      ASSERT_EQ(stops[k] != 0, ends_text_line(static_cast<char>(c))) << round << " " << k;
      ASSERT_EQ(blended[k],
                keep[k] != 0 ? c : static_cast<unsigned char>(old[static_cast<std::size_t>(k)]))
          << round << " " << k;
    }
  }
}

TEST(TextScan, VectorMasks) {
  // -1 and 17 lie outside the vector and must give an empty and a full mask.
  for (int n = -1; n <= 17; ++n) {
    const Mask16 below = below_index(n);
    for (int k = 0; k < 16; ++k)
      EXPECT_EQ(below[k] != 0, k < n) << n << " " << k;
    EXPECT_EQ(any_set(below), n > 0) << n;
    if (n > 0 && n <= 16) {
      // Two neighbouring masks differ in one element: for n = 5, only element 4 is left.
      const Mask16 only = below_index(n) & ~below_index(n - 1);
      EXPECT_EQ(first_set(only), n - 1);
    }
  }
}

} // namespace
} // namespace chain65
