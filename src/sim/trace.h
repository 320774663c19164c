// The --trace line of one instruction, and the names --labels gives it.
#pragma once

#include <cstdio>
#include <string>

#include "cpu/machine.h"
#include "disasm/disassembler.h"
#include "sim/debug_map.h"

namespace chain65 {

// Appends to `out` the line for the instruction at m.pc as it is about to
// run: the cycles so far, PC, its bytes, its text in chain65's syntax, A, X,
// Y, SP and the flags (upper case when set), and the source file and line
// that `map` gives for the address; LF-ended.
void append_trace_line(std::string &out, const Machine &m, const AddressNames &names,
                       const DebugMap &map);

// The names of the VICE label file `name`. A file that cannot be read gets
// one line on `err` and ends the run with the simulator's error status
// (RunEnd).
AddressNames read_label_file(const std::string &name, std::FILE *err);

} // namespace chain65
