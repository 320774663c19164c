// The instruction set, loaded from optable.dat in the current directory (or,
// when there is none, from the copy installed with the program): 56 lines,
// each a three-letter mnemonic in columns 1-3 and its base code in columns
// 5-7 (decimal, or $ and two hex digits).
#pragma once

#include <string>
#include <vector>

namespace chain65 {

struct AssemblerState;

// Reads optable.dat into opcode_table and its index, or else the first of
// `installed` that exists; the run stops when none is there.
void load_opcode_table(AssemblerState &st, const std::vector<std::string> &installed = {});
// opcode := the base code of the first entry named instruction, or 255.
void find_opcode(AssemblerState &st);

} // namespace chain65
