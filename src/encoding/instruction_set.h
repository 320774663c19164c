// What an opcode is on the NMOS 6502, as the assembler's checks ask: the
// assembler forms opcodes by arithmetic on base codes, and the instruction
// table tells what an opcode formed so really is.
#pragma once

#include <cstdint>
#include <string_view>

#include "isa/instruction_table.h"

namespace chain65 {

struct CpuInstruction {
  std::string_view mnemonic; // empty for an opcode no documented instruction has
  CpuMode mode;
};

// What `opcode` is on the 6502.
CpuInstruction cpu_instruction(std::uint8_t opcode);

// The mode's name as a sentence names it: "zero page,X", "(zero page),Y".
std::string_view mode_name(CpuMode mode);

} // namespace chain65
