// The directives: ANOP, DC, APPEND, END, TITLE and the switches PRNTON,
// PRNTOFF, SYMBOLON, SYMBOLOFF, LISTON, LISTOFF. Any other word that is no
// mnemonic is a syntax error.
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
