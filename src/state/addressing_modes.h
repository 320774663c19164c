// The addressing-mode codes: what the operand parser adds to a mnemonic's
// base code to form the opcode, and what a fix-up record keeps to know how
// many bytes to patch and how (a byte, a word, or a branch displacement).
#pragma once

#include "base/int16.h"

namespace chain65 {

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
inline int operand_bytes(Int16 addr_mode) {
  switch (addr_mode.value()) {
  case mode::indexed_indirect:
  case mode::zero_page:
  case mode::immediate:
  case mode::indirect_indexed:
  case mode::zero_page_x:
  case mode::relative:
    return 1;
  case mode::absolute:
  case mode::absolute_y:
  case mode::absolute_x:
  case mode::indirect:
    return 2;
  default:
    return 0;
  }
}

} // namespace chain65
