// The directive statements: the one named by the operation word carried out
// through the directive table; any other word that is no mnemonic is a
// syntax error. APPEND and END, which chain to the next source file and end
// the current one, are here.
#pragma once

namespace chain65 {

struct AssemblerState;

// Carries out the directive named by instruction, on the operand in cur_line.
void dispatch_directive(AssemblerState &st);
// Ends the current source file and chains to the one named in the operand.
void append_directive(AssemblerState &st);
// Reads away the rest of the current source file, so pass one ends.
void end_directive(AssemblerState &st);

} // namespace chain65
