// Primitives that scan and move text eight or sixteen bytes at a time: the
// one place for compiler builtins, vector types and word tricks. Eight: a
// 64-bit word (first byte lowest) and masks that carry the high bit of each
// byte found. Sixteen: the compiler's vector operations work element by
// element, and a comparison gives each element 0 or all ones. Each primitive
// means what its plain byte loop means; the unit tests hold them to it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace chain65 {

inline constexpr std::uint64_t byte_ones = 0x0101010101010101ull;
inline constexpr std::uint64_t byte_highs = 0x8080808080808080ull;
inline constexpr std::uint64_t byte_blanks = byte_ones * ' ';

// Ctrl-Z ends a text for good, as the physical end of the data does.
inline constexpr char ctrl_z = 26;

// CR, LF and Ctrl-Z each stop the characters of a line.
inline bool ends_text_line(char c) {
  return c == '\r' || c == '\n' || c == ctrl_z;
}

// Tells the compiler that `condition` holds, so that it can drop checks
// that cannot fail; a false condition is undefined behaviour.
inline void assume(bool condition) {
  if (!condition)
    __builtin_unreachable();
}

// The eight bytes at p as one word, the first byte lowest.
inline std::uint64_t load_word(const char *p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Writes the eight bytes of w to p[0..8), the lowest first.
inline void store_word(char *p, std::uint64_t w) {
  std::memcpy(p, &w, 8);
}

// True when p[0..3) holds the three characters of `word`, of which four
// bytes at p can be read: one compare of the first three.
inline bool holds_three(const char *p, const char (&word)[4]) {
  std::uint32_t at, written;
  std::memcpy(&at, p, 4);
  std::memcpy(&written, word, 4);
  return ((at ^ written) & 0xFFFFFFu) == 0;
}

// The n (0 to 8) bytes at p as the low bytes of a word; the rest are 0.
inline std::uint64_t load_low_bytes(const char *p, std::size_t n) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, n);
  return w;
}

// Writes the first n (0 to 7) bytes of w to to[0..n), nothing beyond.
inline void store_low_bytes(char *to, std::uint64_t w, int n) {
  if (n >= 4) {
    const std::uint32_t head = static_cast<std::uint32_t>(w);
    const std::uint32_t tail = static_cast<std::uint32_t>(w >> (8 * (n - 4)));
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
    return;
  }
  for (int k = 0; k < n; ++k)
    to[k] = static_cast<char>(w >> (8 * k));
}

// High bit of each byte of w below n (n at most 128), exact up to the first
// such byte; later flags may be false.
inline std::uint64_t bytes_below(std::uint64_t w, unsigned char n) {
  return (w - byte_ones * n) & ~w & byte_highs;
}

// High bit of each byte of w equal to b, exact up to the first such byte.
inline std::uint64_t bytes_equal_to(std::uint64_t w, unsigned char b) {
  return bytes_below(w ^ (byte_ones * b), 1);
}

// Index of the first byte flagged in a mask that has a flag (or a nonzero
// byte in a word that has one).
inline int first_flagged(std::uint64_t mask) {
  return std::countr_zero(mask) / 8;
}

// The mask of a word's first n bytes in text order (all for n of 8 or more,
// none for n of 0 or less), as load_word reads them.
inline std::uint64_t first_bytes(int n) {
  return n <= 0 ? 0 : (n >= 8 ? ~0ull : (1ull << (8 * n)) - 1);
}

// w with its letters a to z upper-cased, every other byte as it is.
inline std::uint64_t upper_word(std::uint64_t w) {
  const std::uint64_t low7 = w & ~byte_highs;
  const std::uint64_t from_a = low7 + byte_ones * (0x80 - 'a');
  const std::uint64_t past_z = low7 + byte_ones * (0x80 - 'z' - 1);
  return w ^ (((from_a ^ past_z) & ~w & byte_highs) >> 2); // clears bit 5 of a to z
}

// Flags of the quotes (' and ") of w, exact up to the first of them.
inline std::uint64_t quote_flags(std::uint64_t w) {
  return bytes_equal_to(w, '\'') | bytes_equal_to(w, '"');
}

using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Mask16 = signed char __attribute__((vector_size(16)));

// The sixteen bytes at `at`.
inline Bytes16 load16(const char *at) {
  Bytes16 v;
  std::memcpy(&v, at, 16);
  return v;
}

// Writes the sixteen bytes of v to at[0..16).
inline void store16(char *at, Bytes16 v) {
  std::memcpy(at, &v, 16);
}

// One bit per byte of w whose high bit is set, byte 0 lowest: the high bits
// gathered into the top byte by one multiplication.
inline unsigned high_bits(std::uint64_t w) {
  return static_cast<unsigned>(((w & byte_highs) * 0x0002040810204081ull) >> 56);
}

// One bit per element of m, element 0 lowest: the processor's byte mask
// where it has one (SSE2), else the high bits of each half.
inline unsigned set_bits(Mask16 m) {
#if defined(__SSE2__)
  using Chars16 = char __attribute__((vector_size(16))); // the builtin's own type
  return static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<Chars16>(m)));
#else
  std::uint64_t halves[2];
  std::memcpy(halves, &m, 16);
  return high_bits(halves[0]) | high_bits(halves[1]) << 8;
#endif
}

// True when some element of m is set.
inline bool any_set(Mask16 m) {
  return set_bits(m) != 0;
}

// One bit per element of v that is one of `Chars`, element 0 lowest.
template <char... Chars> unsigned flags_of(Bytes16 v) {
  return set_bits(((v == static_cast<unsigned char>(Chars)) | ...));
}

// One bit per element of v whose code is at most `limit`, element 0 lowest.
inline unsigned flags_at_most(Bytes16 v, unsigned char limit) {
  const Bytes16 bound = {limit, limit, limit, limit, limit, limit, limit, limit,
                         limit, limit, limit, limit, limit, limit, limit, limit};
  return set_bits(reinterpret_cast<Mask16>(v <= bound));
}

// Index of the lowest bit set in `flags`, which has one.
inline int lowest_flag(unsigned flags) {
  return std::countr_zero(flags);
}

// Index of the lowest bit set in `flags`, or `none` when no bit below it is.
inline int first_flag(unsigned flags, int none) {
  const int first = std::countr_zero(flags);
  return first < none ? first : none;
}

// Index of the first element set; the mask has one.
inline int first_set(Mask16 m) {
  return std::countr_zero(set_bits(m));
}

// v where `keep` is set, old elsewhere.
inline Bytes16 blend16(Mask16 keep, Bytes16 v, Bytes16 old) {
  const Bytes16 k = reinterpret_cast<Bytes16>(keep);
  return (v & k) | (old & ~k);
}

// The elements of v below 27, among them every CR, LF and Ctrl-Z.
inline Mask16 below_27(Bytes16 v) {
  return reinterpret_cast<Mask16>(v < 27);
}

// The elements of v that stop the characters of a line: CR, LF, Ctrl-Z.
inline Mask16 line_stops(Bytes16 v) {
  return reinterpret_cast<Mask16>((v == '\r') | (v == '\n') | (v == ctrl_z));
}

// The elements whose index is below n: sixteen bytes of a row of set
// elements followed by clear ones, taken from where the row has n set ones.
inline Mask16 below_index(int n) {
  static constexpr signed char row[32] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                          -1, -1, -1, -1, -1, 0,  0,  0,  0,  0,  0,
                                          0,  0,  0,  0,  0,  0,  0,  0,  0,  0};
  const int k = n < 0 ? 0 : (n > 16 ? 16 : n);
  Mask16 m;
  std::memcpy(&m, row + 16 - k, 16);
  return m;
}

// c with a letter a to z upper-cased.
inline char upper_char(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// True for the letters A to Z.
inline bool is_upper_letter(unsigned char c) {
  return c >= 'A' && c <= 'Z';
}
// True for the digits 0 to 9.
inline bool is_digit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// The normal form of a line, the form the parsers read: the letters a to z
// upper-cased before the line's first quote (' or "), every character from
// that quote on as it is. One character of the line: `quoted` tells whether
// a quote came before it, and is set at the first. The rule itself, which
// every other form follows.
inline char normal_char(char c, bool &quoted) {
  quoted = quoted || c == '\'' || c == '"';
  return quoted ? c : upper_char(c);
}

// text[0..n) of a line from its start put into the normal form in place,
// one character at a time.
inline void put_normal_form(char *text, std::size_t n) {
  bool quoted = false;
  for (std::size_t i = 0; i < n; ++i)
    text[i] = normal_char(text[i], quoted);
}

// The normal form of eight or sixteen characters that start at index `at`
// of the line; first_quote is the index of the line's first quote once it
// has been seen, -1 before.
inline std::uint64_t normal_form(std::uint64_t w, int at, int &first_quote) {
  if (first_quote >= 0)
    return w;
  const std::uint64_t quotes = quote_flags(w);
  if (quotes == 0)
    return upper_word(w);
  const int k = first_flagged(quotes);
  first_quote = at + k;
  const std::uint64_t before = first_bytes(k);
  return (upper_word(w) & before) | (w & ~before);
}

[[gnu::always_inline]] inline Bytes16 normal_form(Bytes16 v, int at, int &first_quote) {
  if (first_quote >= 0)
    return v;
  const Bytes16 lower = reinterpret_cast<Bytes16>(static_cast<Bytes16>(v - 'a') < 26);
  const Bytes16 upper = v - (lower & 0x20);
  const Mask16 quotes = (v == '\'') | (v == '"');
  if (!any_set(quotes))
    return upper;
  const int k = first_set(quotes);
  first_quote = at + k;
  const Bytes16 before = reinterpret_cast<Bytes16>(below_index(k));
  return (upper & before) | (v & ~before);
}

// Index of the first CR, LF or Ctrl-Z in text[0..n), or n: where the
// characters of a line stop. Sixteen, then eight bytes at a time while none
// is below 27 (all three are); the loop decides among such bytes. Each
// sixteen bytes passed on the way are handed to clean(i, text[i..i+16)) in
// order, so that a caller can work on them in the same pass.
template <typename Clean>
[[gnu::always_inline]] inline std::size_t find_line_stop(const char *text, std::size_t n,
                                                         Clean &&clean) {
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const Bytes16 v = load16(text + i);
    if (any_set(v < 27))
      break;
    clean(i, v);
  }
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t below = bytes_below(load_word(text + i), 27);
    if (below != 0) {
      i += static_cast<std::size_t>(first_flagged(below));
      break;
    }
  }
  while (i < n && !ends_text_line(text[i]))
    ++i;
  return i;
}

// find_line_stop without a caller working on the pieces passed.
inline std::size_t find_line_stop(const char *text, std::size_t n) {
  return find_line_stop(text, n, [](std::size_t, Bytes16) {});
}

// Index of the first of the characters `Stops` in text[from..n), or n. The
// sixteen-byte steps read text[from..capacity); a stop found at n or past it
// means there is none before n.
template <char... Stops>
[[gnu::always_inline]] inline int first_of_chars(const char *text, int from, int n, int capacity) {
  int i = from;
  // Most fields end within their first sixteen characters: that piece
  // first, without the loop's bounds.
  if (i < n && i + 16 <= capacity) {
    const Bytes16 v = load16(text + i);
    const Mask16 found = ((v == static_cast<unsigned char>(Stops)) | ...);
    if (any_set(found)) {
      const int k = i + first_set(found);
      return k < n ? k : n;
    }
    i += 16;
  }
  for (; i < n && i + 16 <= capacity; i += 16) {
    const Bytes16 v = load16(text + i);
    const Mask16 found = ((v == static_cast<unsigned char>(Stops)) | ...);
    if (any_set(found)) {
      const int k = i + first_set(found);
      return k < n ? k : n;
    }
  }
  for (; i < n; ++i)
    if (((text[i] == Stops) || ...))
      return i;
  return n;
}

// Count of blanks at the front of text[0..length), reading sixteen, then
// eight at a time while they lie within the `capacity` readable positions:
// the runs between a line's fields are often longer than eight.
[[gnu::always_inline]] inline int leading_blank_count(const char *text, int length, int capacity) {
  int n = 0;
  if (length > 0 && capacity >= 16) {
    const Mask16 other = reinterpret_cast<Mask16>(load16(text) != ' ');
    if (any_set(other)) {
      n = first_set(other);
      return n < length ? n : length;
    }
    n = 16;
  }
  for (; n < length && n + 16 <= capacity; n += 16) {
    const Mask16 other = reinterpret_cast<Mask16>(load16(text + n) != ' ');
    if (any_set(other)) {
      n += first_set(other);
      return n < length ? n : length;
    }
  }
  for (; n < length && n + 8 <= capacity; n += 8) {
    const std::uint64_t w = load_word(text + n) ^ byte_blanks;
    if (w != 0) {
      n += first_flagged(w);
      return n < length ? n : length;
    }
  }
  while (n < length && text[n] == ' ')
    ++n;
  return n < length ? n : length;
}

// Copies n bytes from `from` to `to`, where `to` lies before `from` or the two
// do not overlap; no byte outside to[0..n) is written. Strings here are short,
// so eight bytes at a time inline beat a call to the library's memmove.
inline void copy_forward(char *to, const char *from, std::size_t n) {
  if (n < 8) {
    if (n >= 4) { // two four-byte pieces that may overlap, both loaded first
      std::uint32_t head, tail;
      std::memcpy(&head, from, 4);
      std::memcpy(&tail, from + n - 4, 4);
      std::memcpy(to, &head, 4);
      std::memcpy(to + n - 4, &tail, 4);
      return;
    }
    if (n > 0) { // first, middle and last byte, which cover one to three
      const char first = from[0], middle = from[n / 2], last = from[n - 1];
      to[0] = first;
      to[n / 2] = middle;
      to[n - 1] = last;
    }
    return;
  }
  // The last eight bytes are loaded before anything is stored: when the
  // text moves left by fewer than eight, the loop would overwrite them.
  const std::uint64_t tail = load_word(from + n - 8);
  for (std::size_t i = 0; i + 8 <= n; i += 8)
    store_word(to + i, load_word(from + i));
  store_word(to + n - 8, tail);
}

// to[0..12) := from[0..n) followed by blanks, for n of 0 to 12; from[0..12)
// can be read whatever n is.
inline void put_padded_12(char *to, const char *from, int n) {
  const std::uint64_t low = load_word(from);
  std::uint32_t high;
  std::memcpy(&high, from + 8, 4);
  // Keep the first n bytes of the twelve, blanks in the others.
  const std::uint64_t keep_low = first_bytes(n);
  const auto keep_high = static_cast<std::uint32_t>(first_bytes(n - 8));
  store_word(to, (low & keep_low) | (byte_blanks & ~keep_low));
  const std::uint32_t blanks = 0x20202020u;
  const std::uint32_t tail = (high & keep_high) | (blanks & ~keep_high);
  std::memcpy(to + 8, &tail, 4);
}

// Writes `count` blanks to to[0..count) and nothing beyond.
inline void fill_blanks(char *to, std::size_t count) {
  if (count < 8) {
    for (std::size_t i = 0; i < count; ++i)
      to[i] = ' ';
    return;
  }
  for (std::size_t i = 0; i + 8 <= count; i += 8)
    store_word(to + i, byte_blanks);
  store_word(to + count - 8, byte_blanks);
}

} // namespace chain65
