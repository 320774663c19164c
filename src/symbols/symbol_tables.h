// The local table (labels of the current source file) and the global table
// (ORG, START, ENTRY and GEQU symbols of the whole run).
#pragma once

#include <string_view>

#include "base/int16.h"
#include "state/symbol_index.h"

namespace chain65 {

struct AssemblerState;

// Enters label_name with the current address as the next local label.
void add_local_label(AssemblerState &st);
// With -W: warns when label_name is a local label of the file already (the
// first definition wins), and keeps the line of the label about to be added.
void check_local_label(AssemblerState &st);

// Entry index of the first local definition of `name`, or 0. Names are
// packed once (SymbolKey::of), since a reference seeks one name in both.
int find_local(const AssemblerState &st, const SymbolKey &name);
// Entry index of the most recent global definition of `name`, or 0.
int find_global(const AssemblerState &st, const SymbolKey &name);

// Counts the global entry being written at global_count.
void count_global_entry(AssemblerState &st);
// local_count := 1: the local table is empty for the next file; its entries
// go on to kept_local_symbols when keep_local_symbols is on.
void empty_local_table(AssemblerState &st);

} // namespace chain65
