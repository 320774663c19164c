#include "source/line_reader.h"

#include "base/short_string.h"
#include "base/text_scan.h"
#include "output/listing_line.h"
#include "source/line_copy.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// Puts text[0..n) into its normal form: the letters a to z upper-cased up to
// the first quote. Eight characters at a time; the last eight may overlap
// those done, which the normal form allows.
void to_normal_form(char *text, int n) {
  int first_quote = -1;
  int p = 0;
  for (; p + 8 <= n && first_quote < 0; p += 8)
    store_word(text + p, normal_form(load_word(text + p), p, first_quote));
  if (first_quote >= 0 || p == n)
    return;
  if (n >= 8) {
    store_word(text + n - 8, normal_form(load_word(text + n - 8), n - 8, first_quote));
    return;
  }
  bool quoted = false;
  for (; p < n; ++p)
    text[p] = normal_char(text[p], quoted);
}

// True when the line at the read position of a disk file holds more than
// the 80 characters a source line keeps.
bool longer_than_kept(AssemblerState &st, TextFile &file) {
  const std::size_t left = fill_window(st.host, file, 81, IoPlace::read_source_file);
  return find_line_stop(file.input.next(), left < 81 ? left : 81) == 81;
}

// True when the console's next character goes on with the line just read.
bool line_goes_on(Host &host) {
  const int c = host.console_peek();
  return c >= 0 && !ends_text_line(static_cast<char>(c));
}

} // namespace

bool read_source_line(AssemblerState &st) {
  if (st.list_flag)
    list_statement(st);
  ++st.line_number;
  ++st.lines_read;
  st.list_line.clear();
  // temp_line is empty at the end of the text, else the line read.
  if (!st.source_file.is_console()) {
    // The line's first 80 characters in the window, or all there is; a
    // Ctrl-Z or nothing at all is the end of the text.
    TextFile &file = st.source_file;
    const std::size_t left = fill_window(st.host, file, 80, IoPlace::read_source_file);
    if (left == 0 || *file.input.next() == ctrl_z) {
      st.temp_line.clear();
      return false;
    }
    // The check may refill the window: the line's first 80 characters, or
    // all there is, stay in it.
    const bool cut = st.checks != nullptr && longer_than_kept(st, st.source_file);
    copy_source_line(st, st.source_file, left);
    if (st.checks)
      st.checks->line(st, cut);
    return true;
  }
  if (at_end(st.host, st.source_file, IoPlace::read_source_file)) {
    st.temp_line.clear();
    return false;
  }
  st.cur_line = read_text(st.host, st.source_file, 80, IoPlace::read_source_file);
  const bool cut = st.checks != nullptr && line_goes_on(st.host);
  skip_line(st.host, st.source_file, IoPlace::read_source_file);
  st.temp_line = st.cur_line.view();
  st.cur_line.append(" ;");
  to_normal_form(st.cur_line.storage(), st.cur_line.length());
  if (st.checks)
    st.checks->line(st, cut);
  return true;
}

} // namespace chain65
