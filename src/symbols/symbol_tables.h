// The local table (labels of the current source file) and the global table
// (ORG, START, ENTRY and GEQU symbols of the whole run), and the label field
// of a statement, which defines a local label or starts a global definition.
#pragma once

#include <string_view>

#include "base/int16.h"
#include "state/symbol_index.h"

namespace chain65 {

struct AssemblerState;

// Cuts the label off cur_line and records it, or hands the statement to
// define_global when ORG, START, ENTRY or GEQU follows it.
void define_label(AssemblerState &st);

// Entry index of the first local definition of `name`, or 0. Names are
// packed once (SymbolKey::of), since a reference seeks one name in both.
int find_local(const AssemblerState &st, const SymbolKey &name);
// Entry index of the most recent global definition of `name`, or 0.
int find_global(const AssemblerState &st, const SymbolKey &name);

// Counts the global entry being written at global_count.
void count_global_entry(AssemblerState &st);
// local_count := 1: the local table is empty for the next file.
void empty_local_table(AssemblerState &st);

} // namespace chain65
