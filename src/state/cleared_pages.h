// One object in fresh pages that the system hands out cleared (see
// cleared_pages), for the large tables of a run: a page is mapped only once
// a run reaches it, so a small source never pays for the capacity it does
// not use. No constructor runs over the object: its all-zero bytes are its
// start value (every entry, slot and count 0, every string empty), which
// its type must allow.
#pragma once

#include <new>
#include <type_traits>

#include "host/host.h"

namespace chain65 {

template <typename T> class ClearedPages {
  // A type whose objects may begin as bytes, without a constructor.
  static_assert(std::is_trivially_copy_constructible_v<T> && std::is_trivially_destructible_v<T>);

public:
  ClearedPages() : object_(static_cast<T *>(cleared_pages(sizeof(T)))) {
    if (object_ == nullptr)
      throw std::bad_alloc();
  }
  ~ClearedPages() { release_pages(object_, sizeof(T)); }
  ClearedPages(const ClearedPages &) = delete;
  ClearedPages &operator=(const ClearedPages &) = delete;

  T &operator*() const { return *std::launder(object_); }
  T *operator->() const { return std::launder(object_); }

private:
  T *object_;
};

} // namespace chain65
