// Text of fixed capacity: every string variable of the assembler. Storing a
// longer value keeps its first `Capacity` characters without notice, and the
// positions beyond the current length keep whatever an earlier, longer value
// left there, because a few rules of the language read such positions.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/text_scan.h"

namespace chain65 {

template <int Capacity> class ShortString {
  static_assert(Capacity >= 1 && Capacity <= 255);

public:
  static constexpr int capacity = Capacity;

  ShortString() { chars_.fill(0); }
  ShortString(std::string_view text) : ShortString() { assign(text); }

  int length() const {
    assume(length_ >= 0 && length_ <= Capacity); // every store keeps it so
    return length_;
  }
  bool empty() const { return length_ == 0; }
  std::string_view view() const { return {chars_.data(), static_cast<std::size_t>(length_)}; }
  operator std::string_view() const { return view(); }

  // Position p (1-based) whatever the length; 0 yields the length itself and
  // positions outside the capacity read as 0.
  unsigned char at(int p) const {
    if (p == 0)
      return static_cast<unsigned char>(length_);
    if (p < 0 || p > Capacity)
      return 0;
    return static_cast<unsigned char>(chars_[p - 1]);
  }

  // The character positions, for loops over the whole text.
  char *data() { return chars_.data(); }
  const char *data() const { return chars_.data(); }

  // Writes position p (1..Capacity) without changing the length.
  void set_at(int p, char c) {
    if (p >= 1 && p <= Capacity)
      chars_[static_cast<std::size_t>(p - 1)] = c;
  }

  // Writes positions 1..n and the length; later positions are left alone.
  void assign(std::string_view text) {
    std::size_t n = text.size() < Capacity ? text.size() : Capacity;
    // The text may lie further on in this very string (a rest of itself).
    copy_forward(chars_.data(), text.data(), n);
    length_ = static_cast<int>(n);
  }
  ShortString &operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  ShortString &operator=(const ShortString &other) {
    assign(other.view());
    return *this;
  }
  ShortString(const ShortString &other) = default;

  // Joining and storing back: whatever passes the capacity is dropped.
  void append(std::string_view text) {
    assume(length_ >= 0 && length_ <= Capacity); // every write below is in bounds
    std::size_t room = static_cast<std::size_t>(Capacity - length_);
    std::size_t n = text.size() < room ? text.size() : room;
    copy_forward(chars_.data() + length_, text.data(), n);
    length_ += static_cast<int>(n);
  }
  void append(char c) {
    if (length_ < Capacity)
      chars_[static_cast<std::size_t>(length_++)] = c;
  }
  void append_blanks(int count) {
    int n = count < Capacity - length_ ? count : Capacity - length_;
    if (n <= 0)
      return;
    fill_blanks(chars_.data() + length_, static_cast<std::size_t>(n));
    length_ += n;
  }

  void clear() { length_ = 0; }
  // The first n positions, written through data(), become the value.
  void take_first(int n) { length_ = n < 0 ? 0 : (n > Capacity ? Capacity : n); }
  // Stores the first n characters of the text back into itself.
  void cut_to(int n) {
    if (length_ > n)
      length_ = n;
  }
  void drop_last() {
    if (length_ > 0)
      --length_;
  }
  unsigned char last() const { return at(length_); }

  friend bool operator==(const ShortString &a, std::string_view b) { return a.view() == b; }
  // Against a word written in the code: a few compares, no library call.
  template <std::size_t N> friend bool operator==(const ShortString &a, const char (&word)[N]) {
    if (a.length_ != static_cast<int>(N - 1))
      return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
      if (a.chars_[i] != word[i])
        return false;
    return true;
  }

private:
  std::array<char, Capacity> chars_;
  int length_ = 0;
};

// The characters of s from position `index` on, at most `count` of them.
inline std::string_view substring(std::string_view s, int index, int count) {
  if (index <= 0)
    index = 1;
  int length = static_cast<int>(s.size());
  if (index > length)
    return {};
  int available = length - index + 1;
  if (count < 0)
    count = 0;
  return s.substr(static_cast<std::size_t>(index - 1),
                  static_cast<std::size_t>(count < available ? count : available));
}

// Index (0-based) of the first of the characters `Stops` in s from index
// `from` on, or its length when none is there. Sixteen positions at a time
// where they lie within the capacity; those past the length do not count.
template <char... Stops, int C> int first_of(const ShortString<C> &s, int from = 0) {
  return first_of_chars<Stops...>(s.data(), from, s.length(), C);
}

} // namespace chain65
