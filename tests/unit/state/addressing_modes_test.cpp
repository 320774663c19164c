// Operand byte counts by addressing-mode code, held to the 6502's own
// instruction lengths: a mode code is what the operand parser adds to a
// mnemonic's base code in optable.dat, so each documented opcode minus its
// mnemonic's base code is a mode code, and the opcode's documented length
// less one is that code's count of operand bytes. The codes come out of the
// table below, not out of the list the code keeps.
#include <gtest/gtest.h>

#include <map>

#include "state/addressing_modes.h"

namespace chain65 {
namespace {

struct Documented {
  const char *instruction;
  int base;   // the mnemonic's code in optable.dat
  int opcode; // from the 6502's instruction set
  int length; // bytes of the whole instruction, opcode included
};

// Instructions of every operand form, from the 6502's opcode table, with the
// base codes of the shipped optable.dat. The immediate forms of LDX, LDY,
// CPX and CPY are left out: the emitter moves their opcode 8 below the
// immediate column, so their difference is no mode code.
constexpr Documented documented[] = {
    {"LDA ($10,X)", 0xA9, 0xA1, 2}, {"LDA $10", 0xA9, 0xA5, 2},     {"LDA #$10", 0xA9, 0xA9, 2},
    {"LDA $1234", 0xA9, 0xAD, 3},   {"LDA ($10),Y", 0xA9, 0xB1, 2}, {"LDA $10,X", 0xA9, 0xB5, 2},
    {"LDA $1234,Y", 0xA9, 0xB9, 3}, {"LDA $1234,X", 0xA9, 0xBD, 3}, {"STA $1234", 0x89, 0x8D, 3},
    {"STA ($10),Y", 0x89, 0x91, 2}, {"ASL $10", 0x0A, 0x06, 2},     {"ASL $1234", 0x0A, 0x0E, 3},
    {"ASL $10,X", 0x0A, 0x16, 2},   {"ASL $1234,X", 0x0A, 0x1E, 3}, {"CPX $10", 0xE8, 0xE4, 2},
    {"LDX $10", 0xAA, 0xA6, 2},     {"LDX $1234", 0xAA, 0xAE, 3},   {"LDX $10,Y", 0xAA, 0xB6, 2},
    {"LDX $1234,Y", 0xAA, 0xBE, 3}, {"STX $10", 0x8A, 0x86, 2},     {"STX $1234", 0x8A, 0x8E, 3},
    {"STX $10,Y", 0x8A, 0x96, 2},   {"LDY $10", 0xA8, 0xA4, 2},     {"LDY $10,X", 0xA8, 0xB4, 2},
    {"LDY $1234,X", 0xA8, 0xBC, 3}, {"CPY $10", 0xC8, 0xC4, 2},     {"CPX $1234", 0xE8, 0xEC, 3},
    {"BIT $10", 0x28, 0x24, 2},     {"BIT $1234", 0x28, 0x2C, 3},   {"JMP $1234", 0x48, 0x4C, 3},
    {"JMP ($1234)", 0x48, 0x6C, 3}, {"JSR $1234", 0x1C, 0x20, 3},
};

TEST(AddressingModes, OperandBytesAreTheDocumentedLengthLessTheOpcode) {
  std::map<int, int> bytes_by_code;
  for (const Documented &d : documented) {
    const int code = d.opcode - d.base;
    EXPECT_EQ(operand_bytes(Int16(code)), d.length - 1) << d.instruction << ", mode code " << code;
    const auto [it, added] = bytes_by_code.emplace(code, d.length - 1);
    EXPECT_EQ(it->second, d.length - 1)
        << d.instruction << " disagrees with another form of code " << code;
  }
  // Branches and implied instructions keep their base code: their modes are
  // markers. BNE is two bytes long, NOP one.
  EXPECT_EQ(operand_bytes(Int16(mode::relative)), 1);
  EXPECT_EQ(operand_bytes(Int16(mode::implied)), 0);
  bytes_by_code.emplace(mode::relative, 1);

  // No other code has operand bytes.
  for (int code = -32768; code <= 32767; ++code) {
    if (!bytes_by_code.contains(code)) {
      ASSERT_EQ(operand_bytes(Int16(code)), 0) << code;
    }
  }
}

} // namespace
} // namespace chain65
