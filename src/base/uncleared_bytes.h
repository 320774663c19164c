// Byte storage that is written before it is read, so it is not cleared first.
// The same as std::make_unique_for_overwrite<char[]>, which not every C++
// library provides yet.
#pragma once

#include <cstddef>
#include <memory>

namespace chain65 {

// n bytes of uncleared storage.
inline std::unique_ptr<char[]> uncleared_bytes(std::size_t n) {
  return std::unique_ptr<char[]>(new char[n]);
}

} // namespace chain65
