#include "source/label_field.h"

#include "diagnostics/fatal_error.h"
#include "directives/global_definitions.h"
#include "state/assembler_state.h"
#include "symbols/symbol_tables.h"

namespace chain65 {

namespace {

constexpr int longest_label = 11;

} // namespace

// A label starts in column 1 with anything but a blank or a semicolon.
void scan_label_field(AssemblerState &st) {
  if (st.cur_line.length() > 3 && st.cur_line.at(1) != ' ' && st.cur_line.at(1) != ';')
    define_label(st);
}

void define_label(AssemblerState &st) {
  strip_leading_blanks(st.cur_line);
  int p = 1;
  while (p <= st.cur_line.length() && st.cur_line.at(p) != ' ') {
    if (p == longest_label + 1)
      fatal_error(st, ErrorCode::label_error);
    ++p;
  }
  std::string_view label = substring(st.cur_line, 1, p - 1);
  st.label_name = label;
  if (st.cur_line == st.label_name.view()) {
    st.cur_line = ";";
  } else {
    st.cur_line = substring(st.cur_line, p, 9999);
    strip_leading_blanks(st.cur_line);
  }
  std::string_view rest = st.cur_line;
  if (has_prefix(rest, "ORG") || has_prefix(rest, "START") || has_prefix(rest, "ENTRY") ||
      has_prefix(rest, "GEQU")) {
    define_global(st);
    st.cur_line = ";";
    return;
  }
  add_local_label(st);
}

} // namespace chain65
