#include "symbols/symbol_tables.h"

#include "diagnostics/fatal_error.h"
#include "state/assembler_state.h"

namespace chain65 {

void add_local_label(AssemblerState &st) {
  if (st.local_count > Int16(decltype(st.local_symbols)::capacity))
    fatal_error(st, ErrorCode::local_label_overflow);
  SymbolEntry &entry = st.local_symbols[st.local_count];
  entry.name = st.label_name;
  entry.value = st.address;
  st.local_index.keep_first(entry.name, st.local_count.value());
  ++st.local_count;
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
