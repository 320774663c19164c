#include "source/line_reader.h"

#include "run/assembler_state.h"
#include "run/numeric_text.h"

namespace chain65 {

std::string line_number_text(Int16 line_number) {
  ShortString<6> text(number_text(line_number, 5));
  text.append(' ');
  return std::string(text.view());
}

void strip_leading_blanks(AssemblerState &st) {
  std::string_view v = st.cur_line.view();
  std::size_t n = 0;
  while (n < v.size() && v[n] == ' ')
    ++n;
  if (n > 0)
    st.cur_line.assign(v.substr(n));
}

bool read_source_line(AssemblerState &st) {
  if (st.list_flag) {
    TextFile &out = st.print_flag ? st.list_file : st.console;
    write_text(st, out, line_number_text(st.line_number));
    write_text(st, out, st.list_line.view());
    write_text(st, out, st.temp_line.view());
    end_line(st, out);
  }
  ++st.line_number;
  st.list_line.clear();
  st.temp_line.clear();
  if (at_end(st, st.source_file, IoPlace::read_source_file))
    return false;
  st.cur_line = read_text(st, st.source_file, 80, IoPlace::read_source_file);
  skip_line(st, st.source_file, IoPlace::read_source_file);
  st.temp_line = st.cur_line;
  st.cur_line.append(" ;");
  // Upper case stops at the first quote: quoted text keeps its case.
  for (int p = 1; p <= st.cur_line.length(); ++p) {
    unsigned char c = st.cur_line.at(p);
    if (c == '\'' || c == '"')
      break;
    if (c >= 'a' && c <= 'z')
      st.cur_line.set_at(p, static_cast<char>(c - 32));
  }
  return true;
}

} // namespace chain65
