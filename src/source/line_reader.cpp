#include "source/line_reader.h"

#include <cstdint>
#include <cstring>

#include "base/byte_vector.h"
#include "base/numeric_text.h"
#include "output/listing_line.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

std::uint64_t upper_word(std::uint64_t w) {
  const std::uint64_t low7 = w & ~byte_highs;
  const std::uint64_t from_a = low7 + byte_ones * (0x80 - 'a');
  const std::uint64_t past_z = low7 + byte_ones * (0x80 - 'z' - 1);
  return w ^ (((from_a ^ past_z) & ~w & byte_highs) >> 2); // clears bit 5 of a to z
}

// Upper-cases the letters a to z of text[0..n) up to the first quote, eight
// bytes at a time where no quote is among them.
void upper_case_to_first_quote(char *text, int n) {
  auto has_quote = [](std::uint64_t w) {
    return (bytes_equal_to(w, '\'') | bytes_equal_to(w, '"')) != 0;
  };
  int p = 0;
  bool quote_seen = false;
  for (; p + 8 <= n; p += 8) {
    std::uint64_t w;
    std::memcpy(&w, text + p, 8);
    if (has_quote(w)) {
      quote_seen = true;
      break;
    }
    w = upper_word(w);
    std::memcpy(text + p, &w, 8);
  }
  if (!quote_seen && p < n && n >= 8) {
    // The last eight positions, some of them done already: upper case twice
    // is upper case once. Only a quote among them needs the loop below.
    std::uint64_t w;
    std::memcpy(&w, text + n - 8, 8);
    if (!has_quote(w)) {
      w = upper_word(w);
      std::memcpy(text + n - 8, &w, 8);
      return;
    }
  }
  for (; p < n; ++p) {
    const char c = text[p];
    if (c == '\'' || c == '"')
      return;
    text[p] = upper_char(c);
  }
}

} // namespace

namespace {

// normalised_word for sixteen characters.
[[gnu::always_inline]] inline Bytes16 normalised_bytes(Bytes16 v, int at, int &first_quote) {
  if (first_quote >= 0)
    return v;
  const Bytes16 upper = v - (reinterpret_cast<Bytes16>((v >= 'a') & (v <= 'z')) & 0x20);
  const Mask16 quotes = (v == '\'') | (v == '"');
  if (!any_set(quotes))
    return upper;
  const int k = first_set(quotes);
  first_quote = at + k;
  const Bytes16 before = reinterpret_cast<Bytes16>(below_index(k));
  return (upper & before) | (v & ~before);
}

// Writes the first n (1 to 7) bytes of w to[0..n).
void store_low_bytes(char *to, std::uint64_t w, int n) {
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

// The normalised form of the eight characters at index `at` of the line:
// upper case before the line's first quote, as they are from it on.
[[gnu::always_inline]] inline std::uint64_t normalised_word(std::uint64_t w, int at,
                                                            int &first_quote) {
  if (first_quote >= 0)
    return w;
  const std::uint64_t quotes = bytes_equal_to(w, '\'') | bytes_equal_to(w, '"');
  if (quotes == 0)
    return upper_word(w);
  const int k = __builtin_ctzll(quotes) / 8;
  first_quote = at + k;
  const std::uint64_t before = k == 0 ? 0 : ~0ull >> (64 - 8 * k);
  return (upper_word(w) & before) | (w & ~before);
}

// The line at the read position of a disk file that is not at its end, in
// one pass: into temp_line as read (its first 80 characters) and into
// cur_line normalised, with " ;" appended; then on past its line end. The
// same as cur_line := read_text(80), skip_line, temp_line := cur_line,
// appending " ;" and upper-casing up to the first quote.
void read_disk_line(AssemblerState &st, TextFile &file) {
  const char *from = file.content.data() + file.pos;
  const std::size_t left = file.content.size() - file.pos;
  const int limit = left < 80 ? static_cast<int>(left) : 80;
  char *raw = st.temp_line.data();
  char *cur = st.cur_line.data();
  int first_quote = -1;
  int i = 0;
  // Sixteen characters at a time while none of them is below 27 (CR, LF and
  // Ctrl-Z all are), then eight.
  for (; i + 16 <= limit; i += 16) {
    Bytes16 v = load16(from + i);
    if (any_set(v < 27))
      break;
    std::memcpy(raw + i, &v, 16);
    v = normalised_bytes(v, i, first_quote);
    std::memcpy(cur + i, &v, 16);
  }
  for (; i + 8 <= limit; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, from + i, 8);
    if (bytes_below(w, 27) != 0)
      break;
    std::memcpy(raw + i, &w, 8);
    w = normalised_word(w, i, first_quote);
    std::memcpy(cur + i, &w, 8);
  }
  // The line ends within the next eight characters. Find the end from one
  // word, then take the last characters as one word that may overlap those
  // done: their normalised form is the same whichever word they are in.
  if (limit >= 8) {
    const int base = i + 8 <= limit ? i : limit - 8;
    std::uint64_t w;
    std::memcpy(&w, from + base, 8);
    // Characters before i passed the test above: the first flag is exact.
    // The word lies within the limit, so an end found is before it.
    const std::uint64_t below = bytes_below(w, 27);
    int end = limit;
    bool plain = true;
    if (below != 0) {
      end = base + __builtin_ctzll(below) / 8;
      plain = ends_text_line(from[end]);
    }
    if (plain) {
      if (end >= 8) {
        const int at = end - 8;
        std::memcpy(&w, from + at, 8);
        std::memcpy(raw + at, &w, 8);
        int quote = first_quote >= at ? -1 : first_quote;
        w = normalised_word(w, at, quote);
        std::memcpy(cur + at, &w, 8);
      } else if (end > 0) { // a short line, all in the word at 0
        store_low_bytes(raw, w, end);
        w = normalised_word(w, 0, first_quote);
        store_low_bytes(cur, w, end);
      }
      i = end; // at the line end, or at the limit: the loop below is done
    }
  }
  for (; i < limit; ++i) {
    const char c = from[i];
    if (ends_text_line(c))
      break;
    raw[i] = c;
    if (first_quote < 0 && (c == '\'' || c == '"'))
      first_quote = i;
    cur[i] = first_quote < 0 ? upper_char(c) : c;
  }
  st.temp_line.take_first(i);
  if (i < 80)
    cur[i] = ' ';
  if (i + 1 < 80)
    cur[i + 1] = ';';
  st.cur_line.take_first(i + 2);
  file.pos = past_line_end(file.content, file.pos + static_cast<std::size_t>(i));
}

} // namespace

bool read_source_line(AssemblerState &st) {
  if (st.list_flag)
    list_statement(st);
  ++st.line_number;
  st.list_line.clear();
  st.temp_line.clear();
  if (at_end(st.host, st.source_file, IoPlace::read_source_file))
    return false;
  if (!st.source_file.is_console()) {
    read_disk_line(st, st.source_file);
    return true;
  }
  st.cur_line = read_text(st.host, st.source_file, 80, IoPlace::read_source_file);
  skip_line(st.host, st.source_file, IoPlace::read_source_file);
  st.temp_line = st.cur_line;
  st.cur_line.append(" ;");
  // Upper case stops at the first quote: quoted text keeps its case.
  upper_case_to_first_quote(st.cur_line.data(), st.cur_line.length());
  return true;
}

} // namespace chain65
