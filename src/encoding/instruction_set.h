// The 151 documented instructions of the NMOS 6502: for each opcode its
// mnemonic and addressing mode. The assembler forms opcodes by arithmetic on
// base codes; this table tells what an opcode formed so really is.
#pragma once

#include <cstdint>
#include <string_view>

namespace chain65 {

// The addressing modes of the 6502.
enum class CpuMode : std::uint8_t {
  none, // no documented instruction has this opcode
  implied,
  accumulator,
  immediate,
  zero_page,
  zero_page_x,
  zero_page_y,
  absolute,
  absolute_x,
  absolute_y,
  indirect,         // (abs)
  indexed_indirect, // (zp,X)
  indirect_indexed, // (zp),Y
  relative,
};

struct CpuInstruction {
  std::string_view mnemonic; // empty for an opcode no documented instruction has
  CpuMode mode;
};

// What `opcode` is on the 6502.
CpuInstruction cpu_instruction(std::uint8_t opcode);

// The mode's name as a sentence names it: "zero page,X", "(zero page),Y".
std::string_view mode_name(CpuMode mode);

} // namespace chain65
