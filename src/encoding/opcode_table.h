// The instruction set, loaded from optable.dat in the current directory: 56
// lines, each a three-letter mnemonic in columns 1-3 and its base code in
// columns 5-7 (decimal, or $ and two hex digits).
#pragma once

namespace chain65 {

struct AssemblerState;

// Reads optable.dat into opcode_table and its index.
void load_opcode_table(AssemblerState &st);
// opcode := the base code of the first entry named instruction, or 255.
void find_opcode(AssemblerState &st);

} // namespace chain65
