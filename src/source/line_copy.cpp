#include "source/line_copy.h"

#include <cstring>

#include "base/short_string.h"
#include "base/text_scan.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// The line at `from`, whose first 80 characters can all be read: copied to
// raw and, in its normal form, to cur, sixteen characters at a time; the
// piece that holds the line's stop is blended with what raw and cur held,
// so nothing past the line is written. The line's length.
int copy_in_pieces(const char *from, char *raw, char *cur) {
  int first_quote = -1;
  int length = -1;
  // One piece at index i; true once the piece held the line's stop.
  auto piece = [&](int i) {
    const Bytes16 v = load16(from + i);
    const Bytes16 normal = normal_form(v, i, first_quote);
    // Bytes below 27 are rare, and only CR, LF and Ctrl-Z among them stop:
    // mostly the first of them is the line's stop.
    const unsigned below = set_bits(below_27(v));
    if (below == 0) {
      store16(raw + i, v);
      store16(cur + i, normal);
      return false;
    }
    int k = lowest_flag(below);
    if (!ends_text_line(from[i + k])) {
      const Mask16 stops = line_stops(v);
      if (!any_set(stops)) {
        store16(raw + i, v);
        store16(cur + i, normal);
        return false;
      }
      k = first_set(stops);
    }
    assume(k >= 0 && k < 16); // the index of a set bit of a piece's mask
    const Mask16 line = below_index(k);
    store16(raw + i, blend16(line, v, load16(raw + i)));
    store16(cur + i, blend16(line, normal, load16(cur + i)));
    length = i + k;
    return true;
  };
  // Written out piece by piece: the compiler's choice whether to unroll a
  // loop changes with the code around it.
  if (piece(0) || piece(16) || piece(32) || piece(48) || piece(64))
    return length;
  return 80;
}

// The same for the last line of a text, of which fewer than 80 bytes are
// left: character by character.
int copy_plainly(const char *from, std::size_t left, char *raw, char *cur) {
  const int n = static_cast<int>(left < 80 ? left : 80);
  bool quoted = false;
  for (int i = 0; i < n; ++i) {
    const char c = from[i];
    if (ends_text_line(c))
      return i;
    raw[i] = c;
    cur[i] = normal_char(c, quoted);
  }
  return n;
}

} // namespace

void copy_source_line(AssemblerState &st, TextFile &file, std::size_t left) {
  // The read position is taken once: to the compiler the copy's stores may
  // have changed it.
  const std::size_t pos = file.input.pos;
  const char *from = file.input.bytes.get() + pos;
  char *raw = st.temp_line.data();
  char *cur = st.cur_line.storage();
  const int n = left >= 80 ? copy_in_pieces(from, raw, cur) : copy_plainly(from, left, raw, cur);
  assume(n >= 0 && n <= 80); // a line keeps at most 80 characters
  st.temp_line.take_first(n);
  // " ;" after the line, as far as the capacity allows.
  if (n + 1 < 80) {
    std::memcpy(cur + n, " ;", 2);
  } else if (n < 80) {
    cur[n] = ' ';
  }
  st.cur_line.take_first(n + 2);
  // The line's stop is from[n] when the line ended in the window: passed
  // here when it can be, from what the copy already holds.
  const std::size_t stop = static_cast<std::size_t>(n);
  if (const std::size_t end = line_end_in_window(from + stop, left - stop); end != 0) {
    file.input.pos = pos + stop + end;
  } else {
    file.input.pos = pos + stop;
    pass_line_end(st.host, file, IoPlace::read_source_file);
  }
}

} // namespace chain65
