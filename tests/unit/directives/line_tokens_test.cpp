// The tokens of a line, written out by hand for the forms the language has:
// each case shows the kind letter under every character of its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directives/line_tokens.h"

namespace chain65 {
namespace {

const std::vector<std::string> mnemonics{"LDA", "BNE", "RTS", "INX", "STA"};

TEST(LineTokens, KindsOfEveryCharacter) {
  const struct {
    const char *line, *kinds;
  } cases[] = {
      {"LOOP LDA MESSAGE,X ; next", "LLLL MMM YYYYYYYPY CCCCCC"},
      {"HELLO ORG $C000", "LLLLL DDD NNNNN"},
      {" org $C000", " UUU NNNNN"}, // ORG needs a label: a syntax error
      {"X orgy 5", "L DDDD N"},     // known by its first letters
      {" lda #%0101", " MMM PNNNNN"},
      {" DC C'HI, YOU',H'0D'", " DD SSSSSSSSSSPSSSSS"},
      {" bne *-2", " MMM PPN"},
      {"; note", "CCCCCC"},
      {"LDA #2", "LLL CC"},     // a mnemonic in column 1 is a label
      {" .byte 1", " UUUUU N"}, // a full stop starts a word too
      {" !byte 1", " CCCCCCC"}, // no letter first: a comment line
      {" PRNTOFF", " DDDDDDD"},
      {" FOO 1", " UUU N"},
      {"A", "C"},
      {"", ""},
      {" LDA #1;x", " MMM PNCC"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(token_kinds_of_text(c.line, mnemonics), c.kinds) << c.line;
}

TEST(LineTokens, PastEightyCharactersIsIgnored) {
  const std::string line = " RTS" + std::string(76, ' ') + "xy";
  const std::vector<LineToken> tokens = line_tokens(line, mnemonics);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].kind, TokenKind::mnemonic);
  EXPECT_EQ(tokens[1].kind, TokenKind::ignored);
  EXPECT_EQ(tokens[1].begin, 80u);
}

TEST(LineTokens, LineEndsKeepTheirPlaces) {
  EXPECT_EQ(token_kinds_of_text(" RTS\r\n; x\n INX", mnemonics), " MMM\r\nCCC\n MMM");
}

} // namespace
} // namespace chain65
