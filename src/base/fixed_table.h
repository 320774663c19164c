// The tables of the assembler: a fixed number of entries, indexed from 1 by
// an Int16 as the language's own tables are; the count of entries in use
// is kept beside each table.
#pragma once

#include <array>
#include <cstddef>

#include "base/int16.h"

namespace chain65 {

// A table of fixed capacity indexed from 1, as every table of the assembler.
template <typename Entry, int Capacity> class FixedTable {
public:
  static constexpr int capacity = Capacity;
  Entry &operator[](Int16 i) { return entries_[static_cast<std::size_t>(i.value())]; }
  const Entry &operator[](Int16 i) const { return entries_[static_cast<std::size_t>(i.value())]; }

private:
  std::array<Entry, Capacity + 1> entries_{};
};

} // namespace chain65
