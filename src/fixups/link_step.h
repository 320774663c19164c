// The link step: fix-ups still open after their file ended are resolved
// against the global symbols alone; the first name no global table entry
// holds stops the run with "Label NAME not found.".
#pragma once

namespace chain65 {

struct AssemblerState;

// Patches every forward fix-up from the global table, or stops the run.
void link_forward_replaces(AssemblerState &st);

} // namespace chain65
