// The machine word of the assembler: a 16-bit signed integer whose arithmetic
// wraps modulo 65536. 6502 addresses $8000-$FFFF are held as negative values,
// print as signed decimals in messages and as four hex digits in listings.
#pragma once

#include <compare>
#include <cstdint>

namespace chain65 {

class Int16 {
public:
  constexpr Int16() = default;
  // Any integer is taken modulo 65536, as every store into a word is.
  constexpr Int16(long long x) : v_(static_cast<std::int16_t>(static_cast<std::uint16_t>(x))) {}

  constexpr int value() const { return v_; }
  constexpr std::uint16_t bits() const { return static_cast<std::uint16_t>(v_); }
  constexpr std::uint8_t low_byte() const { return static_cast<std::uint8_t>(bits() & 0xFF); }
  constexpr std::uint8_t high_byte() const { return static_cast<std::uint8_t>(bits() >> 8); }

  friend constexpr Int16 operator+(Int16 a, Int16 b) { return Int16(a.value() + b.value()); }
  friend constexpr Int16 operator-(Int16 a, Int16 b) { return Int16(a.value() - b.value()); }
  friend constexpr Int16 operator*(Int16 a, Int16 b) { return Int16(a.value() * b.value()); }
  constexpr Int16 &operator+=(Int16 b) { return *this = *this + b; }
  constexpr Int16 &operator-=(Int16 b) { return *this = *this - b; }
  constexpr Int16 &operator++() { return *this += 1; }

  friend constexpr bool operator==(Int16 a, Int16 b) { return a.v_ == b.v_; }
  friend constexpr auto operator<=>(Int16 a, Int16 b) { return a.v_ <=> b.v_; }

private:
  std::int16_t v_ = 0;
};

} // namespace chain65
