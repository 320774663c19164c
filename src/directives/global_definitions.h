// The global definitions: LABEL ORG value (origin and location counter),
// LABEL GEQU value (a constant), LABEL START and LABEL ENTRY (the current
// location). Each enters LABEL into the global table for the rest of the run.
#pragma once

namespace chain65 {

struct AssemblerState;
struct Directive;

// Enters label_name into the global table with the value that `keyword`, at
// the front of cur_line, gives it; ORG also sets the origin.
void define_global(AssemblerState &st, const Directive &keyword);

} // namespace chain65
