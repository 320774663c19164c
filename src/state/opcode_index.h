// The opcode table's mnemonics in a hash index, so that an operation word is
// looked up in a few compares rather than a search of the 56 entries.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace chain65 {

// The mnemonics of the opcode table, hashed: each maps to the code of its
// first entry whose low byte is not 255, which is what the linear search of
// the table finds; the table does not change after it is loaded.
class OpcodeIndex {
public:
  void clear() { slots_.fill({}); }
  void add(std::string_view mnemonic, std::uint8_t code) {
    for (std::uint32_t s = slot_of(key_of(mnemonic));; s = (s + 1) % slot_count) {
      if (!slots_[s].used) {
        slots_[s] = {key_of(mnemonic), code, true};
        return;
      }
      if (slots_[s].key == key_of(mnemonic))
        return;
    }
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
};

} // namespace chain65
