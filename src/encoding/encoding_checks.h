// The checks of -W on instructions and their operands: an addressing mode the
// mnemonic lacks (the opcode formed by arithmetic is then another
// instruction, or none), an invalid number after a branch target's
// operator, and whether a forward reference could have had the zero-page
// form, which the fix-up's check settles.
#pragma once

#include <string_view>

namespace chain65 {

struct AssemblerState;
struct ReplaceEntry;

// Warns when the opcode formed for instruction and addr_mode is not that
// instruction in the mode the operand asked for, saying what it is.
void check_instruction_mode(AssemblerState &st);
// Warns about an invalid number after the operator of a branch target.
void check_branch_target(AssemblerState &st);
// Notes in `entry`, a fix-up of the instruction in hand, whether the
// instruction has a zero-page form of the absolute mode a forward
// reference took.
void note_zero_page_form(AssemblerState &st, ReplaceEntry &entry);

} // namespace chain65
