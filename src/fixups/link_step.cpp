/*
 * Settles the fix-ups that resolve_replace put in the forward table, so it must run after the last
 * file's local fix-ups are resolved.
 */
#include "fixups/link_step.h"

#include "diagnostics/fatal_error.h"
#include "fixups/replace_tables.h"
#include "state/assembler_state.h"
#include "symbols/evaluate_symbol.h"
#include "symbols/symbol_tables.h"

namespace chain65 {

void link_forward_replaces(AssemblerState &st) {
  empty_local_table(st);
  // The count is the index of the next free entry, so the last record lies one below it.
  for (Int16 i = 1; i <= st.forward_replace_count - 1; ++i) {
    const ReplaceEntry &entry = st.forward_replaces[i];
    st.object_loc = entry.object_index;
    st.label_name = entry.name;
    st.addr_mode = entry.addr_mode;
    st.line_number = entry.line;
    st.settling = &entry;
    if (!lookup_symbol(st, st.fixup_value).in_table)
      fatal_error(st, ErrorCode::label_not_found);
    apply_fixup(st, st.object_loc, st.addr_mode, st.fixup_value);
    if (st.checks)
      st.checks->fixup_settled(st, st.fixup_value);
  }
  st.settling = nullptr;
}

} // namespace chain65
