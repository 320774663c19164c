// The tokens of a line, written out by hand for the forms the language has:
// each case shows the kind letter under every character of its line.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "directives/line_tokens.h"
#include "run_support.h"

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

// The assembler itself as the judge of the operation word: a line's word is
// an unknown operation exactly when assembling the line ends in a syntax
// error there, with or without a label, in either letter case.
TEST(LineTokens, AnUnknownOperationIsWhatTheAssemblerCallsASyntaxError) {
  const std::vector<std::string> all{
      "ORA", "AND", "EOR", "ADC", "STA", "LDA", "CMP", "SBC", "ASL", "ROL", "LSR", "ROR",
      "STX", "LDX", "DEC", "INC", "BIT", "JMP", "STY", "LDY", "CPY", "CPX", "BPL", "BMI",
      "BVC", "BVS", "BCC", "BCS", "BNE", "BEQ", "BRK", "JSR", "RTI", "RTS", "PHP", "PLP",
      "PHA", "PLA", "DEY", "TAY", "INY", "INX", "CLC", "SEC", "CLI", "SEI", "TYA", "CLV",
      "CLD", "SED", "TXA", "TXS", "TAX", "TSX", "DEX", "NOP"};
  for (const char *word :
       {"LDA",     "lda",    "LDAX",     "LD",  "ORG",   "org",   "ORGAN", "START",  "ENTRY",
        "GEQU",    "GEQUX",  "DC",       "DCX", "ANOP",  "ANOPE", "TITLE", "TITLEX", "PRNTON",
        "LISTOFF", "LISTOF", "SYMBOLON", "FOO", ".BYTE", "Org",   "END",   "ENDS"}) {
    for (const std::string label : {"", "X"}) {
      const std::string line = label + " " + word + " 1";
      testing::ScratchRun scratch;
      scratch.write("T.asm", "P ORG $C000\n" + line + "\n RTS\n");
      const testing::RunOutcome run = scratch.run({"-W", "T"});
      const bool syntax_error = run.errors.find("T.asm:2:") != std::string::npos &&
                                run.errors.find(": error: Syntax error") != std::string::npos;
      const std::vector<LineToken> tokens = line_tokens(line, all);
      const auto operation = std::find_if(tokens.begin(), tokens.end(), [](const LineToken &t) {
        return t.kind != TokenKind::label;
      });
      ASSERT_NE(operation, tokens.end()) << line;
      EXPECT_EQ(operation->kind == TokenKind::unknown_operation, syntax_error) << line << "\n"
                                                                               << run.errors;
    }
  }
}

// And a line is a comment from its operation field on exactly when -W says
// the field begins with no letter.
TEST(LineTokens, ACommentedOperationFieldIsWhatTheAssemblerWarnsAbout) {
  for (const char *field :
       {"!byte 1", "*=$C000", "#0", "1 NOP", "@X", "LDA #1", ".BYTE 1", "_X 1"}) {
    for (const std::string label : {"", "X"}) {
      const std::string line = label + " " + field;
      testing::ScratchRun scratch;
      scratch.write("T.asm", "P ORG $C000\n" + line + "\n RTS\n");
      const bool warned =
          scratch.run({"-W", "T"}).errors.find("[-Woperation-field]") != std::string::npos;
      const std::vector<LineToken> tokens = line_tokens(line, {"LDA", "NOP", "RTS"});
      EXPECT_EQ(tokens.back().kind == TokenKind::comment &&
                    tokens.size() == (label.empty() ? 1u : 2u),
                warned)
          << line;
    }
  }
}

} // namespace
} // namespace chain65
