// The symbol tables as text: one row per entry in definition order, the name
// left-aligned in 12 columns, "$" and four hex digits. Rows go to the listing
// file when print_flag is on, else to the console.
#pragma once

namespace chain65 {

struct AssemblerState;

// Lists the local table of the file that ends, under its heading.
void list_local_symbols(AssemblerState &st);
// Lists the global table, under its heading.
void list_global_symbols(AssemblerState &st);

} // namespace chain65
