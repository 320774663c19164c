// The checks of -W on instructions and their operands: an addressing mode the
// mnemonic lacks (the opcode formed by arithmetic is then another
// instruction, or none), a number text that counts as 0, and a forward
// reference to zero page, which took the absolute form.
#pragma once

#include <string_view>

#include "base/int16.h"

namespace chain65 {

struct AssemblerState;
struct ReplaceEntry;

// Warns when the opcode formed for instruction and addr_mode is not that
// instruction in the mode the operand asked for, saying what it is.
void check_instruction_mode(AssemblerState &st);
// Warns about an invalid number after the operator of a branch target.
void check_branch_target(AssemblerState &st);
// Warns that `text`, an invalid number text, counts as 0.
void warn_invalid_number(AssemblerState &st, std::string_view text);
// Notes in `entry` the column of its operand and whether its instruction
// has a zero-page form of the absolute mode a forward reference took.
void note_fixup_place(AssemblerState &st, ReplaceEntry &entry);
// Notes a settled forward reference whose value lies on the zero page where
// the instruction took the absolute form.
void check_settled_fixup(AssemblerState &st, Int16 value);

} // namespace chain65
