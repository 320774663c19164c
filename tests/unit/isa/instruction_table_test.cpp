// The instruction table against the opcode matrix of the NMOS 6502 as the
// datasheet prints it: rows by the high nibble, columns by the low one, each
// cell the mnemonic, the mode and the base cycle count ("---" for an opcode
// no documented instruction has). The matrix is typed here, not derived.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "isa/instruction_table.h"

namespace chain65 {
namespace {

// clang-format off
constexpr const char *matrix[16] = {
  /* 0 */ "BRK impl 7|ORA X,ind 6|---|---|---|ORA zpg 3|ASL zpg 5|---|PHP impl 3|ORA # 2|ASL A 2|---|---|ORA abs 4|ASL abs 6|---",
  /* 1 */ "BPL rel 2|ORA ind,Y 5|---|---|---|ORA zpg,X 4|ASL zpg,X 6|---|CLC impl 2|ORA abs,Y 4|---|---|---|ORA abs,X 4|ASL abs,X 7|---",
  /* 2 */ "JSR abs 6|AND X,ind 6|---|---|BIT zpg 3|AND zpg 3|ROL zpg 5|---|PLP impl 4|AND # 2|ROL A 2|---|BIT abs 4|AND abs 4|ROL abs 6|---",
  /* 3 */ "BMI rel 2|AND ind,Y 5|---|---|---|AND zpg,X 4|ROL zpg,X 6|---|SEC impl 2|AND abs,Y 4|---|---|---|AND abs,X 4|ROL abs,X 7|---",
  /* 4 */ "RTI impl 6|EOR X,ind 6|---|---|---|EOR zpg 3|LSR zpg 5|---|PHA impl 3|EOR # 2|LSR A 2|---|JMP abs 3|EOR abs 4|LSR abs 6|---",
  /* 5 */ "BVC rel 2|EOR ind,Y 5|---|---|---|EOR zpg,X 4|LSR zpg,X 6|---|CLI impl 2|EOR abs,Y 4|---|---|---|EOR abs,X 4|LSR abs,X 7|---",
  /* 6 */ "RTS impl 6|ADC X,ind 6|---|---|---|ADC zpg 3|ROR zpg 5|---|PLA impl 4|ADC # 2|ROR A 2|---|JMP ind 5|ADC abs 4|ROR abs 6|---",
  /* 7 */ "BVS rel 2|ADC ind,Y 5|---|---|---|ADC zpg,X 4|ROR zpg,X 6|---|SEI impl 2|ADC abs,Y 4|---|---|---|ADC abs,X 4|ROR abs,X 7|---",
  /* 8 */ "---|STA X,ind 6|---|---|STY zpg 3|STA zpg 3|STX zpg 3|---|DEY impl 2|---|TXA impl 2|---|STY abs 4|STA abs 4|STX abs 4|---",
  /* 9 */ "BCC rel 2|STA ind,Y 6|---|---|STY zpg,X 4|STA zpg,X 4|STX zpg,Y 4|---|TYA impl 2|STA abs,Y 5|TXS impl 2|---|---|STA abs,X 5|---|---",
  /* A */ "LDY # 2|LDA X,ind 6|LDX # 2|---|LDY zpg 3|LDA zpg 3|LDX zpg 3|---|TAY impl 2|LDA # 2|TAX impl 2|---|LDY abs 4|LDA abs 4|LDX abs 4|---",
  /* B */ "BCS rel 2|LDA ind,Y 5|---|---|LDY zpg,X 4|LDA zpg,X 4|LDX zpg,Y 4|---|CLV impl 2|LDA abs,Y 4|TSX impl 2|---|LDY abs,X 4|LDA abs,X 4|LDX abs,Y 4|---",
  /* C */ "CPY # 2|CMP X,ind 6|---|---|CPY zpg 3|CMP zpg 3|DEC zpg 5|---|INY impl 2|CMP # 2|DEX impl 2|---|CPY abs 4|CMP abs 4|DEC abs 6|---",
  /* D */ "BNE rel 2|CMP ind,Y 5|---|---|---|CMP zpg,X 4|DEC zpg,X 6|---|CLD impl 2|CMP abs,Y 4|---|---|---|CMP abs,X 4|DEC abs,X 7|---",
  /* E */ "CPX # 2|SBC X,ind 6|---|---|CPX zpg 3|SBC zpg 3|INC zpg 5|---|INX impl 2|SBC # 2|NOP impl 2|---|CPX abs 4|SBC abs 4|INC abs 6|---",
  /* F */ "BEQ rel 2|SBC ind,Y 5|---|---|---|SBC zpg,X 4|INC zpg,X 6|---|SED impl 2|SBC abs,Y 4|---|---|---|SBC abs,X 4|INC abs,X 7|---",
};
// clang-format on

// The datasheet's mode abbreviations, with the instruction's length in each.
struct DatasheetMode {
  // The length depends on the mode alone, one opcode byte plus zero, one or two operand bytes, so
  // the matrix cells do not repeat it.
  CpuMode mode;
  int bytes;
};
// The keys must match the spelling in the matrix exactly and contain no blank, because a cell is
// split at its blanks. "X,ind" and "ind,Y" take one operand byte, the zero-page address of a
// pointer, whereas "ind" takes a full two-byte address and so has length 3.
const std::map<std::string, DatasheetMode> modes = {
    {"impl", {CpuMode::implied, 1}},
    {"A", {CpuMode::accumulator, 1}},
    {"#", {CpuMode::immediate, 2}},
    {"zpg", {CpuMode::zero_page, 2}},
    {"zpg,X", {CpuMode::zero_page_x, 2}},
    {"zpg,Y", {CpuMode::zero_page_y, 2}},
    {"abs", {CpuMode::absolute, 3}},
    {"abs,X", {CpuMode::absolute_x, 3}},
    {"abs,Y", {CpuMode::absolute_y, 3}},
    {"ind", {CpuMode::indirect, 3}},
    {"X,ind", {CpuMode::indexed_indirect, 2}},
    {"ind,Y", {CpuMode::indirect_indexed, 2}},
    {"rel", {CpuMode::relative, 2}},
};

// Splits a row at its bars and keeps the blanks inside a cell. Fifteen bars give sixteen cells; an
// empty cell between two bars would be kept, but one after a final bar would not.
std::vector<std::string> cells_of(const std::string &row) {
  std::vector<std::string> cells;
  std::stringstream in(row);
  for (std::string cell; std::getline(in, cell, '|');)
    cells.push_back(cell);
  return cells;
}

// Goes through all 256 opcodes, so it finds an entry the table has too much as well as one that is
// missing or wrong.
TEST(InstructionTable, EveryOpcodeAsTheDatasheetMatrixHasIt) {
  int documented = 0;
  for (int high = 0; high < 16; ++high) {
    const std::vector<std::string> cells = cells_of(matrix[high]);
    // A row of the wrong length must stop the test here, as the loop below indexes sixteen cells
    // without a further check.
    ASSERT_EQ(cells.size(), 16u) << "row " << high;
    for (int low = 0; low < 16; ++low) {
      // Row A, column 9 gives 10 * 16 + 9 = 169, which is $A9, and the cell there reads "LDA # 2".
      const int opcode = high * 16 + low;
      const OpcodeInfo &info = opcode_info(static_cast<std::uint8_t>(opcode));
      // Adds the opcode, in decimal, and its cell to every failure reported in this pass of the
      // loop; the checks themselves show only the differing values.
      SCOPED_TRACE("opcode " + std::to_string(opcode) + ": " + cells[low]);
      // An opcode without a documented instruction must have a fully blank entry, not just an
      // empty mnemonic. The continue keeps it out of the count and away from the parsing below.
      if (cells[low] == "---") {
        EXPECT_TRUE(info.mnemonic.empty());
        EXPECT_EQ(info.mode, CpuMode::none);
        EXPECT_EQ(info.bytes, 0);
        EXPECT_EQ(info.cycles, 0);
        continue;
      }
      ++documented;
      // Reading by blanks takes "ORA ind,Y 5" apart into ORA, ind,Y and 5; the comma stays within
      // the mode.
      std::istringstream cell(cells[low]);
      std::string mnemonic, mode;
      int cycles = 0;
      cell >> mnemonic >> mode >> cycles;
      // An unknown abbreviation, such as a typing slip in the matrix, ends the test here with its
      // text, before modes.at would throw for it.
      ASSERT_TRUE(modes.count(mode)) << mode;
      EXPECT_EQ(info.mnemonic, mnemonic);
      EXPECT_EQ(info.mode, modes.at(mode).mode);
      EXPECT_EQ(info.bytes, modes.at(mode).bytes);
      // These are base counts: a branch stands at 2 although the processor needs more when it is
      // taken.
      EXPECT_EQ(info.cycles, cycles);
    }
  }
  // The total guards against an instruction left out of matrix and table alike, which the
  // comparison cell by cell would let pass. The other 105 opcodes are blank.
  EXPECT_EQ(documented, 151);
}

// The checks are made by the compiler, so a wrong value or a lookup that is no longer constexpr
// stops the build. $6C is the matrix's "JMP ind 5" and $02 one of its blank cells.
TEST(InstructionTable, IsAConstantExpression) {
  static_assert(opcode_info(0x6C).cycles == 5 && opcode_info(0x6C).mode == CpuMode::indirect);
  static_assert(opcode_info(0x02).mnemonic.empty());
  SUCCEED();
}

} // namespace
} // namespace chain65
