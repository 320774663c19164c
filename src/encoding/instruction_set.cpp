/*
 * Answers what an opcode byte means on the 6502 by one index into a 256-entry table. The data is
 * kept the other way round, one row for an instruction with a column for each addressing mode, and
 * a lambda run at compile time inverts the rows into by_opcode. An instruction is therefore added
 * or corrected in rows alone, and the inverted table follows. Nothing here changes at run time, so
 * the two functions can be called at any moment and in any order.
 */
#include "encoding/instruction_set.h"

#include <array>

namespace chain65 {

namespace {

// The rows are initialised by position, so the order of these fields is the meaning of each
// number. An opcode in the wrong column still compiles and is then reported with the wrong mode.
// LDX shows the care needed: its indexed forms 0xB6 and 0xBE stand under zp_y and abs_y, while
// zp_x and abs_x stay 0.
struct Row {
  const char *mnemonic;
  // Opcodes by mode; 0 where the instruction lacks the mode (BRK's own
  // opcode 0 is its implied form, listed apart).
  std::uint8_t implied, accumulator, immediate, zp, zp_x, zp_y, abs, abs_x, abs_y, ind, ind_x,
      ind_y, rel;
};

// Each documented instruction with its opcodes.
constexpr Row rows[] = {
    {"ADC", 0, 0, 0x69, 0x65, 0x75, 0, 0x6D, 0x7D, 0x79, 0, 0x61, 0x71, 0},
    {"AND", 0, 0, 0x29, 0x25, 0x35, 0, 0x2D, 0x3D, 0x39, 0, 0x21, 0x31, 0},
    {"ASL", 0, 0x0A, 0, 0x06, 0x16, 0, 0x0E, 0x1E, 0, 0, 0, 0, 0},
    {"BCC", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x90},
    {"BCS", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xB0},
    {"BEQ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0},
    {"BIT", 0, 0, 0, 0x24, 0, 0, 0x2C, 0, 0, 0, 0, 0, 0},
    {"BMI", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x30},
    {"BNE", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xD0},
    {"BPL", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10},
    {"BVC", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x50},
    {"BVS", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x70},
    {"CLC", 0x18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"CLD", 0xD8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"CLI", 0x58, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"CLV", 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"CMP", 0, 0, 0xC9, 0xC5, 0xD5, 0, 0xCD, 0xDD, 0xD9, 0, 0xC1, 0xD1, 0},
    {"CPX", 0, 0, 0xE0, 0xE4, 0, 0, 0xEC, 0, 0, 0, 0, 0, 0},
    {"CPY", 0, 0, 0xC0, 0xC4, 0, 0, 0xCC, 0, 0, 0, 0, 0, 0},
    {"DEC", 0, 0, 0, 0xC6, 0xD6, 0, 0xCE, 0xDE, 0, 0, 0, 0, 0},
    {"DEX", 0xCA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"DEY", 0x88, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"EOR", 0, 0, 0x49, 0x45, 0x55, 0, 0x4D, 0x5D, 0x59, 0, 0x41, 0x51, 0},
    {"INC", 0, 0, 0, 0xE6, 0xF6, 0, 0xEE, 0xFE, 0, 0, 0, 0, 0},
    {"INX", 0xE8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"INY", 0xC8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"JMP", 0, 0, 0, 0, 0, 0, 0x4C, 0, 0, 0x6C, 0, 0, 0},
    {"JSR", 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0, 0, 0},
    {"LDA", 0, 0, 0xA9, 0xA5, 0xB5, 0, 0xAD, 0xBD, 0xB9, 0, 0xA1, 0xB1, 0},
    {"LDX", 0, 0, 0xA2, 0xA6, 0, 0xB6, 0xAE, 0, 0xBE, 0, 0, 0, 0},
    {"LDY", 0, 0, 0xA0, 0xA4, 0xB4, 0, 0xAC, 0xBC, 0, 0, 0, 0, 0},
    {"LSR", 0, 0x4A, 0, 0x46, 0x56, 0, 0x4E, 0x5E, 0, 0, 0, 0, 0},
    {"NOP", 0xEA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"ORA", 0, 0, 0x09, 0x05, 0x15, 0, 0x0D, 0x1D, 0x19, 0, 0x01, 0x11, 0},
    {"PHA", 0x48, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PHP", 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PLA", 0x68, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"PLP", 0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"ROL", 0, 0x2A, 0, 0x26, 0x36, 0, 0x2E, 0x3E, 0, 0, 0, 0, 0},
    {"ROR", 0, 0x6A, 0, 0x66, 0x76, 0, 0x6E, 0x7E, 0, 0, 0, 0, 0},
    {"RTI", 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"RTS", 0x60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"SBC", 0, 0, 0xE9, 0xE5, 0xF5, 0, 0xED, 0xFD, 0xF9, 0, 0xE1, 0xF1, 0},
    {"SEC", 0x38, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"SED", 0xF8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"SEI", 0x78, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"STA", 0, 0, 0, 0x85, 0x95, 0, 0x8D, 0x9D, 0x99, 0, 0x81, 0x91, 0},
    {"STX", 0, 0, 0, 0x86, 0, 0x96, 0x8E, 0, 0, 0, 0, 0, 0},
    {"STY", 0, 0, 0, 0x84, 0x94, 0, 0x8C, 0, 0, 0, 0, 0, 0},
    {"TAX", 0xAA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"TAY", 0xA8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"TSX", 0xBA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"TXA", 0x8A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"TXS", 0x9A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"TYA", 0x98, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Value initialisation leaves an untouched entry with an empty mnemonic and CpuMode::none, the
// enumerator with value 0. Opcode 0x02, for instance, occurs in no row and keeps that state, which
// is how callers recognise an undocumented opcode.
constexpr std::array<CpuInstruction, 256> by_opcode = [] {
  std::array<CpuInstruction, 256> table{};
  for (const Row &r : rows) {
    // Ties each column to its mode. For LDA the pair from ind_y is 0xB1 with indirect_indexed, so
    // table[0xB1] becomes LDA in that mode. A new mode needs a field in Row, a pair here and a
    // case in mode_name.
    const std::pair<std::uint8_t, CpuMode> forms[] = {{r.implied, CpuMode::implied},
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
    // A 0 marks a missing form and must be skipped, or nearly every row would write over entry 0.
    // If two rows held the same opcode, the later one would win without any message.
    for (const auto &[opcode, mode] : forms)
      if (opcode != 0)
        table[opcode] = {r.mnemonic, mode};
  }
  // Set by hand because the loop cannot tell opcode 0 from a missing form; without this line BRK
  // would look undocumented.
  table[0x00] = {"BRK", CpuMode::implied};
  return table;
}();

} // namespace

// The eight-bit argument cannot exceed the table's last index, 255, so no range check is needed.
// The mnemonic in the returned copy views a string literal and stays valid for the whole run.
CpuInstruction cpu_instruction(std::uint8_t opcode) {
  return by_opcode[opcode];
}

std::string_view mode_name(CpuMode mode) {
  // There is no default case, so a compiler that checks switches over enums can point out a mode
  // added without a name.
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
  // Reached only by a value that is no enumerator, such as one cast from an integer.
  return "";
}

} // namespace chain65
