// Sixteen bytes as one value, for scanning text: the compiler's vector
// operations work element by element, and a comparison gives each element
// 0 or all ones.
#pragma once

#include <cstdint>
#include <cstring>

namespace chain65 {

using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Mask16 = signed char __attribute__((vector_size(16)));

inline Bytes16 load16(const char *at) {
  Bytes16 v;
  std::memcpy(&v, at, 16);
  return v;
}

inline bool any_set(Mask16 m) {
  std::uint64_t halves[2];
  std::memcpy(halves, &m, 16);
  return (halves[0] | halves[1]) != 0;
}

// Index of the first element set; the mask has one.
inline int first_set(Mask16 m) {
  std::uint64_t halves[2];
  std::memcpy(halves, &m, 16);
  return halves[0] != 0 ? __builtin_ctzll(halves[0]) / 8 : 8 + __builtin_ctzll(halves[1]) / 8;
}

// The elements whose index is below n.
inline Mask16 below_index(int n) {
  constexpr Bytes16 index = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const unsigned char limit = static_cast<unsigned char>(n < 0 ? 0 : (n > 16 ? 16 : n));
  return index < limit;
}

} // namespace chain65
