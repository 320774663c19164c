// The global definitions: LABEL ORG value (origin and location counter),
// LABEL GEQU value (a constant), LABEL START and LABEL ENTRY (the current
// location). Each enters LABEL into the global table for the rest of the run.
#pragma once

namespace chain65 {

struct AssemblerState;

// Enters label_name into the global table with the value the keyword at the
// front of cur_line gives it; ORG also sets the origin.
void define_global(AssemblerState &st);

} // namespace chain65
