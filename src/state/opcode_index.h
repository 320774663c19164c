// The opcode table's mnemonics in a hash index, so that an operation word is
// looked up in a few compares rather than a search of the 56 entries.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/short_string.h"

namespace chain65 {

// The mnemonics of the opcode table, hashed: each maps to the code of its
// first entry whose low byte is not 255, which is what the linear search of
// the table finds; the table does not change after it is loaded.
class OpcodeIndex {
public:
  OpcodeIndex() { clear(); }
  void clear() {
    slots_.fill({});
    row_of_.fill(0);
    rows_[0].fill(255);
    row_count_ = 0;
  }
  void add(std::string_view mnemonic, std::uint8_t code) {
    for (std::uint32_t s = slot_of(key_of(mnemonic));; s = (s + 1) % slot_count) {
      if (!slots_[s].used) {
        slots_[s] = {key_of(mnemonic), code, true};
        add_letters(mnemonic, code);
        return;
      }
      if (slots_[s].key == key_of(mnemonic))
        return;
    }
  }
  // find of the three letters A to Z at `word`, by two table lookups.
  std::uint8_t find_letters(const char *word) const {
    return rows_[row_of_[letter(word[0]) * 26 + letter(word[1])]][letter(word[2])];
  }
  // 255 when no entry has that mnemonic.
  std::uint8_t find(std::string_view word) const {
    if (word.size() > 3)
      return 255;
    const std::uint32_t key = key_of(word);
    for (std::uint32_t s = slot_of(key);; s = (s + 1) % slot_count) {
      if (!slots_[s].used)
        return 255;
      if (slots_[s].key == key)
        return slots_[s].code;
    }
  }

private:
  static std::size_t letter(char c) { return static_cast<unsigned char>(c) - std::size_t{'A'}; }
  // A mnemonic of three letters A to Z, entered for the first time, also
  // goes into the row of its first two letters.
  void add_letters(std::string_view mnemonic, std::uint8_t code) {
    if (mnemonic.size() != 3 || !is_upper_letter(mnemonic[0]) || !is_upper_letter(mnemonic[1]) ||
        !is_upper_letter(mnemonic[2]))
      return;
    std::uint8_t &row = row_of_[letter(mnemonic[0]) * 26 + letter(mnemonic[1])];
    if (row == 0) {
      row = static_cast<std::uint8_t>(++row_count_);
      rows_[row].fill(255);
    }
    rows_[row][letter(mnemonic[2])] = code;
  }

  static constexpr std::uint32_t slot_count = 128;
  struct Slot {
    std::uint32_t key = 0;
    std::uint8_t code = 255;
    bool used = false;
  };
  // Length and up to three characters, packed.
  static std::uint32_t key_of(std::string_view s) {
    auto byte = [&](std::size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])) << (8 * i);
    };
    std::uint32_t key = static_cast<std::uint32_t>(s.size()) << 24;
    if (s.size() > 0)
      key |= byte(0);
    if (s.size() > 1)
      key |= byte(1);
    if (s.size() > 2)
      key |= byte(2);
    return key;
  }
  static std::uint32_t slot_of(std::uint32_t key) { return (key * 2654435761u) >> 25; }
  std::array<Slot, slot_count> slots_{};
  // By the first two letters: the number of their row of codes by the third
  // letter (255 for none), or 0, whose row holds 255 for every letter. Each
  // mnemonic enters one slot, so no more rows than slots are needed.
  std::array<std::uint8_t, 26 * 26> row_of_{};
  std::array<std::array<std::uint8_t, 26>, slot_count + 1> rows_{};
  int row_count_ = 0;
};

} // namespace chain65
