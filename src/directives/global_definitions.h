// The global definitions: LABEL ORG value (origin and location counter),
// LABEL GEQU value (a constant), LABEL START and LABEL ENTRY (the current
// location). Each enters LABEL into the global table for the rest of the run.
#pragma once

namespace chain65 {

struct AssemblerState;

void define_global(AssemblerState &st);

} // namespace chain65
