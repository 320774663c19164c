// Align fields: the fields move to columns 1, 10 and 15 with their text as it
// was, and every line whose re-spacing could change what it means stays.
#include <gtest/gtest.h>

#include <string>

#include "base/field_alignment.h"

namespace chain65 {
namespace {

// Label, operation and operand start at columns 1, 10 and 15. Blanks inside an operand stay and
// trailing blanks go. A ten-character label already passes column 10, so its operation follows
// after one blank, at column 12.
TEST(AlignLine, MovesTheFieldsToTheirColumns) {
  const struct {
    const char *line, *aligned;
  } cases[] = {
      {"LOOP LDA MESSAGE,X", "LOOP     LDA  MESSAGE,X"},
      {" inx", "         inx"},
      {"   RTS   ; done  ", "         RTS  ; done"},
      {"A  BNE   A   back  ", "A        BNE  A   back"},
      {"LONGNAME12 JMP $C000", "LONGNAME12 JMP $C000"},
      {"X GEQU 1", "X        GEQU 1"},
      {"         JSR  CHROUT", "         JSR  CHROUT"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(align_line(c.line), c.aligned) << c.line;
}

// Each line is its own expected result. Blanks inside quotes, tabs, lone labels, and operations
// that begin with * or a period all keep a line as it is.
TEST(AlignLine, LeavesLinesWhoseMeaningCouldChange) {
  const std::string long_line = " LDA #1 ;" + std::string(75, 'x');
  const std::string grows = "X LDA #1 ;" + std::string(66, 'x'); // 76, aligned 82
  for (const std::string &line :
       {std::string(""), std::string(" "), std::string("A"), std::string("; comment"),
        std::string("LOOP"), std::string("LOOP   "), std::string(" DC C'A  B'"),
        std::string(" LDA #\"x"), std::string("\tLDA #1"), std::string(" LDA\t#1"),
        std::string(" *=$C000"), std::string(" .byte 1"), std::string("*=$C000"), long_line, grows})
    EXPECT_EQ(align_line(line), line) << line;
}

TEST(AlignText, KeepsEveryLineEndAndWhatFollowsCtrlZ) {
  // CR LF, LF and a lone CR each end a line and are kept; the last line is aligned without an end.
  EXPECT_EQ(align_text(" NOP\r\nX RTS\n INX\r INY"),
            "         NOP\r\nX        RTS\n         INX\r         INY");
  EXPECT_EQ(align_text(" NOP\n\x1a NOP\n"), "         NOP\n\x1a NOP\n");
  EXPECT_EQ(align_text("\n\n"), "\n\n");
}

} // namespace
} // namespace chain65
