/*
 * Turns opcodes and modes into what the warnings print, with opcode_info as the single source for
 * both mnemonic and mode.
 */
#include "encoding/instruction_set.h"

namespace chain65 {

CpuInstruction cpu_instruction(std::uint8_t opcode) {
  const OpcodeInfo &info = opcode_info(opcode);
  return {info.mnemonic, info.mode};
}

// The caller appends " mode" to the asked mode's name, so the names leave that word out.
std::string_view mode_name(CpuMode mode) {
  switch (mode) {
  case CpuMode::none:
    return "no";
  case CpuMode::implied:
    return "implied";
  case CpuMode::accumulator:
    return "accumulator";
  case CpuMode::immediate:
    return "immediate";
  case CpuMode::zero_page:
    return "zero page";
  case CpuMode::zero_page_x:
    return "zero page,X";
  case CpuMode::zero_page_y:
    return "zero page,Y";
  case CpuMode::absolute:
    return "absolute";
  case CpuMode::absolute_x:
    return "absolute,X";
  case CpuMode::absolute_y:
    return "absolute,Y";
  case CpuMode::indirect:
    return "(indirect)";
  case CpuMode::indexed_indirect:
    return "(zero page,X)";
  case CpuMode::indirect_indexed:
    return "(zero page),Y";
  case CpuMode::relative:
    return "relative";
  }
  // Reached only for a value that no case names; with no default in the switch, compilers can warn
  // of an enumerator left out.
  return "";
}

} // namespace chain65
