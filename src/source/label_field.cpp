#include "source/label_field.h"

#include "diagnostics/fatal_error.h"
#include "directives/directive_table.h"
#include "state/assembler_state.h"
#include "symbols/symbol_tables.h"

namespace chain65 {

namespace {

constexpr int longest_label = 11;

} // namespace

// A label starts in column 1 with anything but a blank or a semicolon.
bool scan_label_field(AssemblerState &st) {
  const ScanString<80> &line = st.cur_line;
  if (line.length() <= 3 || line.data()[0] == ' ' || line.data()[0] == ';')
    return false;
  define_label(st);
  return true;
}

void cut_label(AssemblerState &st) {
  strip_leading_blanks(st.cur_line);
  // The label runs up to the first blank; a twelfth character is an error.
  const int end = first_of<' '>(st.cur_line);
  if (end > longest_label)
    fatal_error(st, ErrorCode::label_error);
  const int p = end + 1; // the blank's position, or just past the end
  std::string_view label = st.cur_line.view().substr(0, static_cast<std::size_t>(end));
  st.label_name = label;
  if (st.cur_line == st.label_name.view()) {
    st.cur_line = ";";
  } else {
    st.cur_line.drop_front(p - 1);
    strip_leading_blanks(st.cur_line);
  }
}

void define_label(AssemblerState &st) {
  cut_label(st);
  if (const Directive *keyword = global_definition_at(st.cur_line.view())) {
    keyword->act(st, *keyword);
    st.cur_line = ";";
    return;
  }
  add_local_label(st);
}

} // namespace chain65
