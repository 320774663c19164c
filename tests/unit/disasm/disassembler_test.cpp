// The trace's instruction text and the label file reader, held to texts
// written out by hand for each addressing mode.
#include "disasm/disassembler.h"

#include <gtest/gtest.h>

namespace chain65 {
namespace {

// Three bytes are given whatever the instruction's length; those past its end are zero.
struct TextCase {
  std::uint8_t bytes[3];
  std::uint16_t pc;
  const char *text;
};

// Branch operands are shown as targets: the signed offset counts from pc + 2 and the sum wraps at
// 16 bits. Offset $80 at $1000 gives $1002 - $80 = $0F82, and $04 at $FFFC gives $FFFE + 4 =
// $0002. The number of digits follows the mode and not the value, so AD 12 00 reads $0012. A byte
// that is no documented opcode becomes a DC item.
TEST(InstructionText, EachModeInChain65Syntax) {
  const TextCase cases[] = {
      {{0xEA, 0, 0}, 0x1000, "NOP"},
      {{0x0A, 0, 0}, 0x1000, "ASL A"},
      {{0xA9, 0x05, 0}, 0x1000, "LDA #$05"},
      {{0xA2, 0xFF, 0}, 0x1000, "LDX #$FF"},
      {{0xA5, 0x10, 0}, 0x1000, "LDA $10"},
      {{0xB5, 0x10, 0}, 0x1000, "LDA $10,X"},
      {{0xB6, 0x10, 0}, 0x1000, "LDX $10,Y"},
      {{0x96, 0x10, 0}, 0x1000, "STX $10,Y"},
      {{0xAD, 0x34, 0x12}, 0x1000, "LDA $1234"},
      {{0xAD, 0x12, 0x00}, 0x1000, "LDA $0012"},
      {{0xBD, 0x34, 0x12}, 0x1000, "LDA $1234,X"},
      {{0xB9, 0x34, 0x12}, 0x1000, "LDA $1234,Y"},
      {{0x6C, 0xFF, 0x10}, 0x1000, "JMP ($10FF)"},
      {{0xA1, 0x20, 0}, 0x1000, "LDA ($20,X)"},
      {{0xB1, 0x20, 0}, 0x1000, "LDA ($20),Y"},
      {{0xD0, 0xFE, 0}, 0x1000, "BNE $1000"},
      {{0xD0, 0x7F, 0}, 0x1000, "BNE $1081"},
      {{0xD0, 0x80, 0}, 0x1000, "BNE $0F82"},
      {{0xF0, 0x04, 0}, 0xFFFC, "BEQ $0002"},
      {{0x20, 0xD2, 0xFF}, 0x1000, "JSR $FFD2"},
      {{0x02, 0x00, 0x00}, 0x1000, "DC H'02'"},
      {{0xFF, 0x00, 0x00}, 0x1000, "DC H'FF'"},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(instruction_text(c.bytes, c.pc, {}), c.text) << c.text;
}

// Names are looked up by the full address the operand forms, so the branch with offset $FE finds
// LOOP at $1000. The value 5 is FIVE as a zero-page address but stays $05 as an immediate, and
// $0105 does not match FIVE by its low byte.
TEST(InstructionText, NamesForAddressesButNotForImmediates) {
  const AddressNames names{{0x0020, "PTR"}, {0x1234, "TABLE"}, {0x1000, "LOOP"}, {0x0005, "FIVE"}};
  const TextCase cases[] = {
      {{0xB1, 0x20, 0}, 0x1000, "LDA (PTR),Y"},    {{0xBD, 0x34, 0x12}, 0x1000, "LDA TABLE,X"},
      {{0xD0, 0xFE, 0}, 0x1000, "BNE LOOP"},       {{0xA9, 0x05, 0}, 0x1000, "LDA #$05"},
      {{0xA5, 0x05, 0}, 0x1000, "LDA FIVE"},       {{0xAD, 0x05, 0x01}, 0x1000, "LDA $0105"},
      {{0x6C, 0x34, 0x12}, 0x1000, "JMP (TABLE)"},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(instruction_text(c.bytes, c.pc, names), c.text) << c.text;
}

// Hex digits count in either case, a carriage return does not end up in the name, and the last
// line needs no newline.
TEST(ParseViceLabels, AlLinesOnlyTheFirstNameOfAnAddressStays) {
  const AddressNames names = parse_vice_labels("al C:C000 .HELLO\n"
                                               "al C:c002 .LOOP\r\n"
                                               "al C:C000 .AGAIN\n"
                                               "break C:C000\n"
                                               "al C:12G4 .BAD\n"
                                               "al C:FFD2 .CHROUT");
  // Of the six lines, AGAIN repeats an address, break is not an al line and 12G4 is not hex.
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(names.at(0xC000), "HELLO");
  EXPECT_EQ(names.at(0xC002), "LOOP");
  EXPECT_EQ(names.at(0xFFD2), "CHROUT");
  EXPECT_TRUE(parse_vice_labels("").empty());
}

} // namespace
} // namespace chain65
