/*
 * Enters symbols in the local and global tables and keeps a hash index in step with each. Entries
 * are numbered from 1, since a lookup returns 0 for an unknown name, and each count is the number
 * of the next free entry. An entry is filled before it is indexed, and the count moves on last.
 */
#include "symbols/symbol_tables.h"

#include <string>

#include "diagnostics/fatal_error.h"
#include "diagnostics/report.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// The symbol just entered, in the run's record.
void record_symbol(AssemblerState &st, const SymbolEntry &entry, bool global) {
  const int source = st.source_index.value();
  // A source of -1 turns into a huge unsigned number, fails this test and leaves the line counted
  // from 0.
  const std::uint32_t first = static_cast<std::size_t>(source) < st.sources.size()
                                  ? st.sources[static_cast<std::size_t>(source)].first_line
                                  : 0;
  st.record->symbols.push_back(
      {std::string(entry.name.view()), entry.value.bits(), global, source, st.lines_read - first});
}

} // namespace

void add_local_label(AssemblerState &st) {
  // Entry numbers run up to capacity itself, so a count equal to capacity still has room for one
  // label.
  if (st.local_count > Int16(st.local_symbols.capacity))
    fatal_error(st, ErrorCode::local_label_overflow);
  if (st.checks)
    st.checks->local_label(st);
  SymbolEntry &entry = st.local_symbols[st.local_count];
  entry.name = st.label_name;
  entry.value = st.address;
  st.local_index.keep_first(entry.name, st.local_count.value());
  ++st.local_count;
  if (st.record != nullptr)
    record_symbol(st, entry, false);
}

void check_local_label(AssemblerState &st) {
  if (const int first = find_local(st, SymbolKey::of(st.label_name.view())); first != 0) {
    const std::uint32_t line =
        st.local_lines[first] - st.sources[st.source_index.value()].first_line;
    warn(st, Warning::local_label, 1,
         "local label " + std::string(st.label_name.view()) +
             " defined again: references find its first definition, at line " +
             std::to_string(line));
  }
  // Must run before add_local_label raises local_count, so that the line lands under the new
  // label's own number.
  st.local_lines[st.local_count] = st.lines_read;
}

int find_local(const AssemblerState &st, const SymbolKey &name) {
  return st.local_index.find(name);
}

int find_global(const AssemblerState &st, const SymbolKey &name) {
  return st.global_index.find(name);
}

// The caller has already filled the entry at global_count; a repeated name now resolves to this
// one.
void count_global_entry(AssemblerState &st) {
  st.global_index.keep_latest(st.global_symbols[st.global_count].name, st.global_count.value());
  if (st.record != nullptr)
    record_symbol(st, st.global_symbols[st.global_count], true);
  ++st.global_count;
}

void empty_local_table(AssemblerState &st) {
  if (st.keep_local_symbols)
    for (Int16 i = 1; i < st.local_count; ++i)
      st.kept_local_symbols.push_back(st.local_symbols[i]);
  st.local_count = 1;
  // Without this, names of the finished file would still be found.
  st.local_index.clear();
}

} // namespace chain65
