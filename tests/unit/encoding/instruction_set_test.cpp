// The table of documented 6502 instructions, held against the shipped
// optable.dat: each mnemonic's base code forms its own opcodes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "base/numeric_text.h"
#include "encoding/instruction_set.h"

namespace chain65 {
namespace {

// Mnemonic -> base code, as optable.dat gives them.
std::map<std::string, int> shipped_base_codes() {
  std::ifstream in(CHAIN65_OPTABLE, std::ios::binary);
  std::map<std::string, int> codes;
  for (std::string line; std::getline(in, line);)
    if (line.size() >= 7)
      codes[line.substr(0, 3)] = number_value(line.substr(4, 3)).value();
  return codes;
}

TEST(InstructionSet, HoldsThe151DocumentedOpcodes) {
  int count = 0;
  for (int op = 0; op < 256; ++op)
    if (!cpu_instruction(static_cast<std::uint8_t>(op)).mnemonic.empty())
      ++count;
  EXPECT_EQ(count, 151);
}

TEST(InstructionSet, AgreesWithTheShippedBaseCodes) {
  const auto codes = shipped_base_codes();
  ASSERT_EQ(codes.size(), 56u);
  for (const auto &[mnemonic, base] : codes) {
    // The absolute form is the base code plus 4; an instruction without one
    // has its only form at the base code itself.
    const CpuInstruction absolute = cpu_instruction(static_cast<std::uint8_t>(base + 4));
    const CpuInstruction own = cpu_instruction(static_cast<std::uint8_t>(base));
    if (absolute.mnemonic == mnemonic) {
      EXPECT_EQ(absolute.mode, CpuMode::absolute) << mnemonic;
    } else {
      EXPECT_EQ(own.mnemonic, mnemonic) << mnemonic;
      EXPECT_TRUE(own.mode == CpuMode::implied || own.mode == CpuMode::relative ||
                  own.mode == CpuMode::accumulator)
          << mnemonic;
    }
  }
}

TEST(InstructionSet, NamesWhatAFormedOpcodeIs) {
  EXPECT_EQ(cpu_instruction(0xEC).mnemonic, "CPX"); // INX's base code plus the absolute mode
  EXPECT_EQ(cpu_instruction(0xEC).mode, CpuMode::absolute);
  EXPECT_EQ(cpu_instruction(0xB6).mode, CpuMode::zero_page_y);
  EXPECT_TRUE(cpu_instruction(0x89).mnemonic.empty()); // STA immediate
  EXPECT_EQ(cpu_instruction(0x00).mnemonic, "BRK");
  EXPECT_EQ(mode_name(CpuMode::indirect_indexed), "(zero page),Y");
}

} // namespace
} // namespace chain65
