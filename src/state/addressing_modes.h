// The addressing-mode codes: what the operand parser adds to a mnemonic's
// base code to form the opcode, and what a fix-up record keeps to know how
// many bytes to patch and how (a byte, a word, or a branch displacement).
#pragma once

#include <array>
#include <cstdint>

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

namespace detail {
// operand_bytes of every mode code from -8 to 99, by code + 8.
inline constexpr std::array<std::uint8_t, 108> operand_byte_counts = [] {
  std::array<std::uint8_t, 108> counts{};
  for (int code : {mode::indexed_indirect, mode::zero_page, mode::immediate, mode::indirect_indexed,
                   mode::zero_page_x, mode::relative})
    counts[static_cast<std::size_t>(code + 8)] = 1;
  for (int code : {mode::absolute, mode::absolute_y, mode::absolute_x, mode::indirect})
    counts[static_cast<std::size_t>(code + 8)] = 2;
  return counts;
}();
} // namespace detail

// Number of operand bytes that follow the opcode in this mode: 1 for
// (zp,X), zp, #, (zp),Y, zp,X and relative; 2 for abs, abs,Y, abs,X and
// (abs); 0 for implied and every other code.
inline int operand_bytes(Int16 addr_mode) {
  const int code = addr_mode.value();
  return code < -8 || code > 99 ? 0
                                : detail::operand_byte_counts[static_cast<std::size_t>(code + 8)];
}

} // namespace chain65
