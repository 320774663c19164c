#include "symbols/symbol_tables.h"

#include "diagnostics/fatal_error.h"
#include "directives/global_definitions.h"
#include "source/line_reader.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

constexpr int longest_label = 11;

void add_local_label(AssemblerState &st) {
  if (st.local_count > Int16(decltype(st.local_symbols)::capacity))
    fatal_error(st, ErrorCode::local_label_overflow);
  SymbolEntry &entry = st.local_symbols[st.local_count];
  entry.name = st.label_name;
  entry.value = st.address;
  st.local_index.keep_first(entry.name, st.local_count.value());
  ++st.local_count;
}

} // namespace

void define_label(AssemblerState &st) {
  strip_leading_blanks(st);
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
    strip_leading_blanks(st);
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

int find_local(const AssemblerState &st, const SymbolKey &name) {
  return st.local_index.find(name);
}

int find_global(const AssemblerState &st, const SymbolKey &name) {
  return st.global_index.find(name);
}

void count_global_entry(AssemblerState &st) {
  st.global_index.keep_latest(st.global_symbols[st.global_count].name, st.global_count.value());
  ++st.global_count;
}

void empty_local_table(AssemblerState &st) {
  st.local_count = 1;
  st.local_index.clear();
}

} // namespace chain65
