// Bytes of text scanned eight or sixteen at a time. Eight: a 64-bit word and
// masks that carry the high bit of each byte found. Sixteen: the compiler's
// vector operations work element by element, and a comparison gives each
// element 0 or all ones.
#pragma once

#include <cstdint>
#include <cstring>

namespace chain65 {

inline constexpr std::uint64_t byte_ones = 0x0101010101010101ull;
inline constexpr std::uint64_t byte_highs = 0x8080808080808080ull;
inline constexpr std::uint64_t byte_blanks = byte_ones * ' ';

// High bit of each byte of w below n (n at most 128), exact up to the first
// such byte; later flags may be false.
inline std::uint64_t bytes_below(std::uint64_t w, unsigned char n) {
  return (w - byte_ones * n) & ~w & byte_highs;
}

// High bit of each byte of w equal to b, exact up to the first such byte.
inline std::uint64_t bytes_equal_to(std::uint64_t w, unsigned char b) {
  return bytes_below(w ^ (byte_ones * b), 1);
}

// Count of blanks at the front of text[0..length), reading eight at a time
// while they lie within the `capacity` readable positions.
inline int leading_blank_count(const char *text, int length, int capacity) {
  int n = 0;
  while (n + 8 <= capacity && n < length) {
    std::uint64_t w;
    std::memcpy(&w, text + n, 8);
    w ^= byte_blanks;
    if (w != 0) {
      n += __builtin_ctzll(w) / 8;
      break;
    }
    n += 8;
  }
  while (n < length && text[n] == ' ')
    ++n;
  return n < length ? n : length;
}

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
