// Instruction statements: the opcode is the mnemonic's base code plus the
// addressing-mode code, the bytes go into the object image, and the code
// field of the listing shows the address, the opcode and the operand bytes as
// stored now (placeholders for operands that a fix-up will patch later).
#pragma once

#include <cstdint>

#include "base/int16.h"

namespace chain65 {

struct AssemblerState;

// False, with nothing assembled, when instruction is no mnemonic.
bool assemble_instruction(AssemblerState &st);
// The statement of the mnemonic in instruction, whose base code is in opcode:
// operand, opcode, fix-up and bytes.
void assemble_mnemonic(AssemblerState &st);

// A step of assemble_mnemonic, which the tests call alone.

// Places opcode and operand bytes and lists them in the code field.
void emit_instruction(AssemblerState &st);

} // namespace chain65
