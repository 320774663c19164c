// A hash index over a symbol table that answers exactly what a linear search
// of the table would: `first` keeps the earliest entry of a name (the local
// search runs upward), `latest` the most recent one (the global search runs
// downward). Entries enter the index only once they are counted in the table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace chain65 {

template <int Slots> class SymbolIndex {
  static_assert((Slots & (Slots - 1)) == 0, "slot count is a power of two");

public:
  SymbolIndex() { clear(); }

  void clear() {
    slots_.fill(0);
    names_.fill({});
  }

  // Table index of `name`, or 0.
  int find(std::string_view name) const {
    if (name.size() > max_name)
      return 0;
    for (std::uint32_t s = hash(name);; s = (s + 1) & (Slots - 1)) {
      if (slots_[s] == 0)
        return 0;
      if (names_[s] == name)
        return slots_[s];
    }
  }

  void keep_first(std::string_view name, int index) { put(name, index, false); }
  void keep_latest(std::string_view name, int index) { put(name, index, true); }

private:
  static constexpr std::size_t max_name = 12;

  struct Name {
    std::array<char, max_name> chars{};
    std::uint8_t length = 0;
    friend bool operator==(const Name &a, std::string_view b) {
      return a.length == b.size() && std::string_view(a.chars.data(), a.length) == b;
    }
  };

  static std::uint32_t hash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name)
      h = (h ^ c) * 16777619u;
    return h & (Slots - 1);
  }

  void put(std::string_view name, int index, bool replace) {
    for (std::uint32_t s = hash(name);; s = (s + 1) & (Slots - 1)) {
      if (slots_[s] == 0) {
        slots_[s] = static_cast<std::int16_t>(index);
        names_[s].length = static_cast<std::uint8_t>(name.size());
        std::copy(name.begin(), name.end(), names_[s].chars.begin());
        return;
      }
      if (names_[s] == name) {
        if (replace)
          slots_[s] = static_cast<std::int16_t>(index);
        return;
      }
    }
  }

  std::array<std::int16_t, Slots> slots_;
  std::array<Name, Slots> names_;
};

} // namespace chain65
