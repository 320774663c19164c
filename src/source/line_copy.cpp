#include "source/line_copy.h"

#include <algorithm>

#include "base/short_string.h"
#include "base/text_scan.h"
#include "state/assembler_state.h"

namespace chain65 {

void copy_source_line(AssemblerState &st, TextFile &file) {
  // The line's first 80 characters are in the window, or all there is.
  const std::size_t left = fill_window(st.host, file, 80, IoPlace::read_source_file);
  const char *from = file.input.next();
  char *raw = st.temp_line.data();
  char *cur = st.cur_line.storage();
  int first_quote = -1;
  int i = 0; // characters done
  // The sixteen-character pieces before the one that holds the line's stop
  // are done as the scan passes them; the rest in eights and one last word.
  const int n = static_cast<int>(
      find_line_stop(from, std::min<std::size_t>(left, 80), [&](std::size_t at, Bytes16 v) {
        store16(raw + at, v);
        store16(cur + at, normal_form(v, static_cast<int>(at), first_quote));
        i = static_cast<int>(at) + 16;
      }));
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t w = load_word(from + i);
    store_word(raw + i, w);
    store_word(cur + i, normal_form(w, i, first_quote));
  }
  if (i < n) {
    if (n >= 8) {
      // The last eight characters as one word that overlaps those done:
      // their normal form is the same whichever word they are in, once a
      // quote seen among them is looked at again.
      const int at = n - 8;
      const std::uint64_t w = load_word(from + at);
      store_word(raw + at, w);
      int quote = first_quote >= at ? -1 : first_quote;
      store_word(cur + at, normal_form(w, at, quote));
    } else if (left >= 8) { // a short line, all in the word at 0
      const std::uint64_t w = load_word(from);
      store_low_bytes(raw, w, n);
      store_low_bytes(cur, normal_form(w, 0, first_quote), n);
    } else { // the last few bytes of the text
      for (; i < n; ++i) {
        raw[i] = from[i];
        if (first_quote < 0 && (from[i] == '\'' || from[i] == '"'))
          first_quote = i;
        cur[i] = first_quote < 0 ? upper_char(from[i]) : from[i];
      }
    }
  }
  st.temp_line.take_first(n);
  if (n < 80)
    cur[n] = ' ';
  if (n + 1 < 80)
    cur[n + 1] = ';';
  st.cur_line.take_first(n + 2);
  // On past the line end; the common ones, a LF or a CR LF in the window,
  // directly, the rest as skip_line does it.
  ReadWindow &in = file.input;
  in.pos += static_cast<std::size_t>(n);
  const std::size_t after = left - static_cast<std::size_t>(n);
  if (after >= 2 && n < 80) {
    const char *stop = in.next();
    if (stop[0] == '\n' || (stop[0] == '\r' && stop[1] != '\n')) {
      in.pos += 1;
      return;
    }
    if (stop[0] == '\r') {
      in.pos += 2;
      return;
    }
  }
  skip_line(st.host, file, IoPlace::read_source_file);
}

} // namespace chain65
