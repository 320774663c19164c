// A hash index over a symbol table that answers exactly what a linear search
// of the table would: keep_first keeps the earliest entry of a name (the
// local search runs upward), keep_latest the most recent one (the global
// search runs downward). Entries enter the index only once they are counted in the table.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/text_scan.h"

namespace chain65 {

// A name of up to twelve characters packed into two words, with its length:
// what the indexes hash and compare.
struct SymbolKey {
  static constexpr std::size_t max_name = 12;

  std::uint64_t low = 0;  // characters 1 to 8
  std::uint64_t high = 0; // characters 9 to 12, then the length
  bool operator==(const SymbolKey &) const = default;

  // Reads only name[0..size) of a name of at most max_name characters:
  // words and half-words that may overlap.
  static SymbolKey of(std::string_view name) {
    const char *p = name.data();
    const std::size_t n = name.size();
    SymbolKey key;
    if (n >= 8) {
      key.low = load_low_bytes(p, 8);
      if (n > 8)
        key.high = load_low_bytes(p + n - 4, 4) >> (8 * (12 - n));
    } else if (n >= 4) {
      key.low = load_low_bytes(p, 4) | (load_low_bytes(p + n - 4, 4) << (8 * (n - 4)));
    } else if (n > 0) {
      key.low = load_low_bytes(p, 1) | (load_low_bytes(p + n / 2, 1) << (8 * (n / 2))) |
                (load_low_bytes(p + n - 1, 1) << (8 * (n - 1)));
    }
    key.high |= static_cast<std::uint64_t>(n) << 56;
    return key;
  }

  // of(name) for a name of n (0 to 12) characters at p, of which sixteen
  // characters can be read: the words masked to the name, no branch on its
  // length but one.
  static SymbolKey of_padded(const char *p, std::size_t n) {
    SymbolKey key;
    const std::uint64_t low = load_word(p);
    std::uint32_t high;
    std::memcpy(&high, p + 8, 4);
    key.low = low & first_bytes(static_cast<int>(n));
    key.high = high & static_cast<std::uint32_t>(first_bytes(static_cast<int>(n) - 8));
    key.high |= static_cast<std::uint64_t>(n) << 56;
    return key;
  }

  // The key mixed into 64 bits by multiplication; only its top bits depend on
  // every character (a character changes no bit below its own position in
  // the product), so a slot is taken from the top.
  std::uint64_t hash() const { return low * 0x9E3779B97F4A7C15ull ^ high * 0xC2B2AE3D27D4EB4Full; }
};

// Slots hold entry indexes (1 to Entries); each entry's packed name is kept
// by its index, so the names take room as the table fills, not as the slots
// spread.
template <int Slots, int Entries> class SymbolIndex {
  static_assert((Slots & (Slots - 1)) == 0, "slot count is a power of two");
  static_assert(Entries < Slots && Entries <= 32767);

public:
  SymbolIndex() { clear(); }

  // Forgets every name; the packed names stay until their entries come again.
  void clear() { slots_.fill(0); }

  // Table index of the name packed in `key`, or 0.
  int find(const SymbolKey &key) const {
    for (std::uint32_t s = first_slot(key);; s = (s + 1) & (Slots - 1)) {
      const int entry = slots_[s];
      if (entry == 0)
        return 0;
      if (names_[static_cast<std::size_t>(entry)] == key)
        return entry;
    }
  }

  // Enters `name` as entry `index`.
  void keep_first(std::string_view name, int index) { put(name, index, false); }
  void keep_latest(std::string_view name, int index) { put(name, index, true); }

private:
  static constexpr int slot_bits = std::countr_zero(static_cast<unsigned>(Slots));
  static std::uint32_t first_slot(const SymbolKey &key) {
    return static_cast<std::uint32_t>(key.hash() >> (64 - slot_bits));
  }

  void put(std::string_view name, int index, bool replace) {
    const SymbolKey key = SymbolKey::of(name);
    names_[static_cast<std::size_t>(index)] = key;
    for (std::uint32_t s = first_slot(key);; s = (s + 1) & (Slots - 1)) {
      const int entry = slots_[s];
      if (entry == 0) {
        slots_[s] = static_cast<std::int16_t>(index);
        return;
      }
      if (names_[static_cast<std::size_t>(entry)] == key) {
        if (replace)
          slots_[s] = static_cast<std::int16_t>(index);
        return;
      }
    }
  }

  std::array<std::int16_t, Slots> slots_;
  std::array<SymbolKey, Entries + 1> names_;
};

} // namespace chain65
