// The label field of a statement: a name in column 1 is a local label, or,
// when ORG, START, ENTRY or GEQU follows it, the name of a global definition.
#pragma once

namespace chain65 {

struct AssemblerState;

// Defines the label of cur_line when its first column holds one; true when
// it did.
bool scan_label_field(AssemblerState &st);

// Steps of scan_label_field, which the tests call one by one.

// Cuts the label off cur_line and records it, or hands the statement to
// define_global when ORG, START, ENTRY or GEQU follows it.
void define_label(AssemblerState &st);
// The cut alone: label_name := the label, cur_line := the rest of the
// statement without its leading blanks (";" when nothing follows).
void cut_label(AssemblerState &st);

} // namespace chain65
