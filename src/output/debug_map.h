// The debug map that --map writes: what ties the object's addresses to the
// source lines, for a simulator, a debugger or an editor. Line-based text
// with LF line ends; one blank separates the fields (a name holds no blank,
// but may hold a tab), and a file name, the last field of its line, may
// hold blanks:
//
//   chain65 debug map 1
//   file INDEX NAME                                every source read, from 0, as on disk
//   statement ADDRESS COUNT KIND CYCLES FILE LINE  every instruction and DC, in order
//   symbol NAME VALUE global|local FILE LINE        every symbol, as it was defined
//
// ADDRESS and VALUE are four hexadecimal digits; COUNT the bytes placed;
// KIND "instruction" or "data"; CYCLES an instruction's base cycles, 0 for
// data and for an opcode that is no 6502 instruction; FILE
// an index of the file lines; LINE counts from 1 in its own file.
#pragma once

#include <string>

namespace chain65 {

struct AssemblerState;
struct RunRecord;

// The debug map of the run that `record` recorded.
std::string debug_map_text(const AssemblerState &st, const RunRecord &record);

} // namespace chain65
