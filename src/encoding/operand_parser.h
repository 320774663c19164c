// The operand field of an instruction (and of ORG and GEQU): its addressing
// mode, as a code added to the mnemonic's base code, its value, and whether it
// must wait for a fix-up. The written form alone decides the mode: "#", "(",
// a letter or a number first, the ,X and ,Y suffixes, and whether a known
// value lies in 0..255.
#pragma once

#include "base/int16.h"

namespace chain65 {

struct AssemblerState;

namespace mode {
inline constexpr int indexed_indirect = -8; // (zp,X)
inline constexpr int zero_page = -4;
inline constexpr int immediate = 0;
inline constexpr int absolute = 4;
inline constexpr int indirect_indexed = 8; // (zp),Y
inline constexpr int zero_page_x = 12;     // zp,X; zp,Y for LDX and STX
inline constexpr int absolute_y = 16;
inline constexpr int absolute_x = 20; // abs,X; abs,Y for LDX
inline constexpr int indirect = 36;   // (abs)
inline constexpr int implied = 98;    // also the accumulator form
inline constexpr int relative = 99;
} // namespace mode

// Number of operand bytes that follow the opcode in this mode.
int operand_bytes(Int16 addr_mode);

// Sets addr_mode, operator_ and, for an unresolved operand, pending_label;
// true when the operand is unresolved (a branch target, a symbol not defined
// yet, or the name A).
bool parse_operand(AssemblerState &st);
bool has_x_index(AssemblerState &st);
bool has_y_index(AssemblerState &st);
bool read_symbol_operand(AssemblerState &st);
void read_char_operand(AssemblerState &st);

} // namespace chain65
