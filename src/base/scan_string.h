// The statement line that the scanner and the parsers take apart from the
// front: a short string whose value is a window of its stored characters, so
// that removing characters from its front only moves the window, however
// often a statement does it. Storing a value puts the window at the start
// again. Every value it holds, and every cut at its capacity, is what a
// ShortString of the same capacity would hold after the same operations.
// Positions past the length read what is stored there, which once the window
// has moved is not what a ShortString would have left there: no rule of the
// language reads those positions of this line.
#pragma once

#include <array>
#include <string_view>

#include "base/text_scan.h"

namespace chain65 {

template <int Capacity> class ScanString {
  static_assert(Capacity >= 1 && Capacity <= 255);

public:
  static constexpr int capacity = Capacity;

  ScanString() { chars_.fill(0); }
  ScanString(std::string_view text) : ScanString() { assign(text); }

  int length() const { return length_; }
  bool empty() const { return length_ == 0; }
  std::string_view view() const {
    return {chars_.data() + start_, static_cast<std::size_t>(length_)};
  }
  operator std::string_view() const { return view(); }

  // Position p (1-based) of the value whatever the length; 0 yields the
  // length itself and positions outside the storage read as 0.
  unsigned char at(int p) const {
    if (p == 0)
      return static_cast<unsigned char>(length_);
    if (p < 0 || p > Capacity - start_)
      return 0;
    return static_cast<unsigned char>(chars_[static_cast<std::size_t>(start_ + p - 1)]);
  }
  unsigned char last() const { return at(length_); }

  // The value's first character; readable() characters from there on lie in
  // the storage (those past the length hold whatever was stored there).
  const char *data() const { return chars_.data() + start_; }
  int readable() const { return Capacity - start_; }

  // Stores text: its first `Capacity` characters, the rest dropped.
  void assign(std::string_view text) {
    std::size_t n = text.size() < Capacity ? text.size() : Capacity;
    // The text may lie further on in this very string (a rest of itself).
    copy_forward(chars_.data(), text.data(), n);
    start_ = 0;
    length_ = static_cast<int>(n);
  }
  ScanString &operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  ScanString &operator=(const ScanString &other) {
    assign(other.view());
    return *this;
  }
  ScanString(const ScanString &other) : ScanString() { assign(other.view()); }

  // The value without its first n characters (all of them when it has fewer):
  // what storing substring(value, n + 1, 9999) gives.
  void drop_front(int n) {
    n = n < 0 ? 0 : (n > length_ ? length_ : n);
    start_ += n;
    length_ -= n;
  }
  // The value's first n characters: what storing substring(value, 1, n) gives.
  void cut_to(int n) {
    if (length_ > n)
      length_ = n < 0 ? 0 : n;
  }
  void clear() {
    start_ = 0;
    length_ = 0;
  }

  // Joining and storing back: whatever passes the capacity is dropped.
  void append(std::string_view text) {
    const int room = Capacity - length_;
    const int n = static_cast<int>(text.size()) < room ? static_cast<int>(text.size()) : room;
    if (n <= 0)
      return;
    if (start_ + length_ + n > Capacity)
      move_to_start();
    copy_forward(chars_.data() + start_ + length_, text.data(), static_cast<std::size_t>(n));
    length_ += n;
  }
  void append(char c) { append(std::string_view(&c, 1)); }

  // For the line reader: the storage to write a whole new value into, and
  // its length once written.
  char *storage() { return chars_.data(); }
  void take_first(int n) {
    start_ = 0;
    length_ = n < 0 ? 0 : (n > Capacity ? Capacity : n);
  }

  friend bool operator==(const ScanString &a, std::string_view b) { return a.view() == b; }
  // Against a word written in the code: a few compares, no library call.
  template <std::size_t N> friend bool operator==(const ScanString &a, const char (&word)[N]) {
    if (a.length_ != static_cast<int>(N - 1))
      return false;
    const char *p = a.data();
    for (std::size_t i = 0; i + 1 < N; ++i)
      if (p[i] != word[i])
        return false;
    return true;
  }

private:
  void move_to_start() {
    copy_forward(chars_.data(), chars_.data() + start_, static_cast<std::size_t>(length_));
    start_ = 0;
  }

  std::array<char, Capacity> chars_;
  int start_ = 0;
  int length_ = 0;
};

// Index (0-based) of the first of the characters `Stops` in s from index
// `from` on, or its length when none is there.
template <char... Stops, int C>
[[gnu::always_inline]] inline int first_of(const ScanString<C> &s, int from = 0) {
  return first_of_chars<Stops...>(s.data(), from, s.length(), s.readable());
}

// Removes the blanks (only code 32) at the front of s.
template <int C> [[gnu::always_inline]] inline void strip_leading_blanks(ScanString<C> &s) {
  if (!s.empty() && s.data()[0] == ' ')
    s.drop_front(leading_blank_count(s.data(), s.length(), s.readable()));
}

} // namespace chain65
