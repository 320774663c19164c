// The operand field of an instruction (and of ORG and GEQU): its addressing
// mode, as a code added to the mnemonic's base code, its value, and whether it
// must wait for a fix-up. The written form alone decides the mode: "#", "(",
// a letter or a number first, the ,X and ,Y suffixes, and whether a known
// value lies in 0..255.
#pragma once

#include "base/int16.h"
#include "state/addressing_modes.h"

namespace chain65 {

struct AssemblerState;

// Whose operand is parsed: an instruction's, or the value of a global
// definition, which has no accumulator form, and, for GEQU's constant, no
// addressing mode.
enum class OperandOf { instruction, origin, constant };

// Sets addr_mode, operator_ and, for an unresolved operand, pending_label;
// true when the operand is unresolved (a branch target, a symbol not defined
// yet, or the name A).
bool parse_operand(AssemblerState &st, OperandOf of = OperandOf::instruction);

// A step of parse_operand, which the tests call alone.

// Evaluates the symbol reference at the front of cur_line into operator_;
// true, with pending_label set, when it must wait for a fix-up.
bool read_symbol_operand(AssemblerState &st);

} // namespace chain65
