// The instruction set of the NMOS 6502, one entry for each of the 256
// opcodes: mnemonic, addressing mode, length in bytes and base cycle count.
// The 105 opcodes no documented instruction has are blank. The assembler's
// mode warnings and the simulator's core both read this one table.
#pragma once

#include <array>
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

// One opcode of the table. Base cycles leave out the extra cycles of a page
// crossed by an indexed read and of a branch taken.
struct OpcodeInfo {
  std::string_view mnemonic; // empty for an undocumented opcode
  CpuMode mode;
  std::uint8_t bytes;  // 0 for an undocumented opcode
  std::uint8_t cycles; // 0 for an undocumented opcode
};

namespace isa_detail {

// How an instruction uses its operand, which sets its cycles in each mode.
enum class Access : std::uint8_t { read, write, modify, control };

// One documented instruction: its opcode in each mode it has.
struct Row {
  std::string_view mnemonic;
  Access access;
  // Opcodes by mode; -1 where the instruction lacks the mode.
  int implied, accumulator, immediate, zp, zp_x, zp_y, abs, abs_x, abs_y, ind, ind_x, ind_y, rel;
};

constexpr Access R = Access::read, W = Access::write, M = Access::modify, C = Access::control;
constexpr int n = -1;

// Each documented instruction with its opcodes.
constexpr Row rows[] = {
    // clang-format off
    //             imp   acc   imm   zp    zp,X  zp,Y  abs   abs,X abs,Y (ind) (,X)  (),Y  rel
    {"ADC", R,     n,    n,    0x69, 0x65, 0x75, n,    0x6D, 0x7D, 0x79, n,    0x61, 0x71, n},
    {"AND", R,     n,    n,    0x29, 0x25, 0x35, n,    0x2D, 0x3D, 0x39, n,    0x21, 0x31, n},
    {"ASL", M,     n,    0x0A, n,    0x06, 0x16, n,    0x0E, 0x1E, n,    n,    n,    n,    n},
    {"BCC", C,     n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    0x90},
    {"BCS", C,     n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    0xB0},
    {"BEQ", C,     n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    0xF0},
    {"BIT", R,     n,    n,    n,    0x24, n,    n,    0x2C, n,    n,    n,    n,    n,    n},
    {"BMI", C,     n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    0x30},
    {"BNE", C,     n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    0xD0},
    {"BPL", C,     n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    0x10},
    {"BRK", C,     0x00, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"BVC", C,     n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    0x50},
    {"BVS", C,     n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    0x70},
    {"CLC", C,     0x18, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"CLD", C,     0xD8, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"CLI", C,     0x58, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"CLV", C,     0xB8, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"CMP", R,     n,    n,    0xC9, 0xC5, 0xD5, n,    0xCD, 0xDD, 0xD9, n,    0xC1, 0xD1, n},
    {"CPX", R,     n,    n,    0xE0, 0xE4, n,    n,    0xEC, n,    n,    n,    n,    n,    n},
    {"CPY", R,     n,    n,    0xC0, 0xC4, n,    n,    0xCC, n,    n,    n,    n,    n,    n},
    {"DEC", M,     n,    n,    n,    0xC6, 0xD6, n,    0xCE, 0xDE, n,    n,    n,    n,    n},
    {"DEX", C,     0xCA, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"DEY", C,     0x88, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"EOR", R,     n,    n,    0x49, 0x45, 0x55, n,    0x4D, 0x5D, 0x59, n,    0x41, 0x51, n},
    {"INC", M,     n,    n,    n,    0xE6, 0xF6, n,    0xEE, 0xFE, n,    n,    n,    n,    n},
    {"INX", C,     0xE8, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"INY", C,     0xC8, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"JMP", C,     n,    n,    n,    n,    n,    n,    0x4C, n,    n,    0x6C, n,    n,    n},
    {"JSR", C,     n,    n,    n,    n,    n,    n,    0x20, n,    n,    n,    n,    n,    n},
    {"LDA", R,     n,    n,    0xA9, 0xA5, 0xB5, n,    0xAD, 0xBD, 0xB9, n,    0xA1, 0xB1, n},
    {"LDX", R,     n,    n,    0xA2, 0xA6, n,    0xB6, 0xAE, n,    0xBE, n,    n,    n,    n},
    {"LDY", R,     n,    n,    0xA0, 0xA4, 0xB4, n,    0xAC, 0xBC, n,    n,    n,    n,    n},
    {"LSR", M,     n,    0x4A, n,    0x46, 0x56, n,    0x4E, 0x5E, n,    n,    n,    n,    n},
    {"NOP", C,     0xEA, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"ORA", R,     n,    n,    0x09, 0x05, 0x15, n,    0x0D, 0x1D, 0x19, n,    0x01, 0x11, n},
    {"PHA", C,     0x48, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"PHP", C,     0x08, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"PLA", C,     0x68, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"PLP", C,     0x28, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"ROL", M,     n,    0x2A, n,    0x26, 0x36, n,    0x2E, 0x3E, n,    n,    n,    n,    n},
    {"ROR", M,     n,    0x6A, n,    0x66, 0x76, n,    0x6E, 0x7E, n,    n,    n,    n,    n},
    {"RTI", C,     0x40, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"RTS", C,     0x60, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"SBC", R,     n,    n,    0xE9, 0xE5, 0xF5, n,    0xED, 0xFD, 0xF9, n,    0xE1, 0xF1, n},
    {"SEC", C,     0x38, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"SED", C,     0xF8, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"SEI", C,     0x78, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"STA", W,     n,    n,    n,    0x85, 0x95, n,    0x8D, 0x9D, 0x99, n,    0x81, 0x91, n},
    {"STX", W,     n,    n,    n,    0x86, n,    0x96, 0x8E, n,    n,    n,    n,    n,    n},
    {"STY", W,     n,    n,    n,    0x84, 0x94, n,    0x8C, n,    n,    n,    n,    n,    n},
    {"TAX", C,     0xAA, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"TAY", C,     0xA8, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"TSX", C,     0xBA, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"TXA", C,     0x8A, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"TXS", C,     0x9A, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    {"TYA", C,     0x98, n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n,    n},
    // clang-format on
};

// Length of an instruction in a mode: the opcode and its operand bytes.
constexpr std::uint8_t bytes_in(CpuMode mode) {
  switch (mode) {
  case CpuMode::none:
    return 0;
  case CpuMode::implied:
  case CpuMode::accumulator:
    return 1;
  case CpuMode::absolute:
  case CpuMode::absolute_x:
  case CpuMode::absolute_y:
  case CpuMode::indirect:
    return 3;
  default:
    return 2;
  }
}

// Cycles of an instruction whose cost the mode and the operand's use set:
// reads and writes fetch the operand once, read-modify-write instructions
// read it, write it back unchanged and then write the result. Indexed
// writes always spend the cycle an indexed read spends only across a page.
constexpr std::uint8_t access_cycles(Access access, CpuMode mode) {
  const bool write = access == Access::write, modify = access == Access::modify;
  switch (mode) {
  case CpuMode::implied:
  case CpuMode::accumulator:
  case CpuMode::immediate:
  case CpuMode::relative:
    return 2;
  case CpuMode::zero_page:
    return modify ? 5 : 3;
  case CpuMode::zero_page_x:
  case CpuMode::zero_page_y:
    return modify ? 6 : 4;
  case CpuMode::absolute:
    return modify ? 6 : 4;
  case CpuMode::absolute_x:
  case CpuMode::absolute_y:
    return modify ? 7 : write ? 5 : 4;
  case CpuMode::indexed_indirect:
    return 6;
  case CpuMode::indirect_indexed:
    return write ? 6 : 5;
  default:
    return 0;
  }
}

// Cycles of the instructions that move the program counter or the stack.
constexpr std::uint8_t control_cycles(std::string_view mnemonic, CpuMode mode) {
  if (mnemonic == "BRK")
    return 7;
  if (mnemonic == "JMP")
    return mode == CpuMode::indirect ? 5 : 3;
  if (mnemonic == "JSR" || mnemonic == "RTS" || mnemonic == "RTI")
    return 6;
  if (mnemonic == "PHA" || mnemonic == "PHP")
    return 3;
  if (mnemonic == "PLA" || mnemonic == "PLP")
    return 4;
  return 2;
}

constexpr std::array<OpcodeInfo, 256> build_table() {
  std::array<OpcodeInfo, 256> table{};
  for (const Row &r : rows) {
    const std::pair<int, CpuMode> forms[] = {{r.implied, CpuMode::implied},
                                             {r.accumulator, CpuMode::accumulator},
                                             {r.immediate, CpuMode::immediate},
                                             {r.zp, CpuMode::zero_page},
                                             {r.zp_x, CpuMode::zero_page_x},
                                             {r.zp_y, CpuMode::zero_page_y},
                                             {r.abs, CpuMode::absolute},
                                             {r.abs_x, CpuMode::absolute_x},
                                             {r.abs_y, CpuMode::absolute_y},
                                             {r.ind, CpuMode::indirect},
                                             {r.ind_x, CpuMode::indexed_indirect},
                                             {r.ind_y, CpuMode::indirect_indexed},
                                             {r.rel, CpuMode::relative}};
    for (const auto &[opcode, mode] : forms)
      if (opcode >= 0)
        table[static_cast<std::size_t>(opcode)] = {r.mnemonic, mode, bytes_in(mode),
                                                   r.access == Access::control
                                                       ? control_cycles(r.mnemonic, mode)
                                                       : access_cycles(r.access, mode)};
  }
  return table;
}

} // namespace isa_detail

// Every opcode of the NMOS 6502, indexed by its value.
inline constexpr std::array<OpcodeInfo, 256> opcode_table = isa_detail::build_table();

// What `opcode` is on the NMOS 6502.
constexpr const OpcodeInfo &opcode_info(std::uint8_t opcode) {
  return opcode_table[opcode];
}

} // namespace chain65
