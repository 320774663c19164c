// One instruction of the NMOS 6502, run on a Machine: its effect on
// registers, flags and memory, and its exact cycle count.
#pragma once

#include <cstdint>
#include <string>

#include "cpu/machine.h"

namespace chain65 {

// How a step ended.
enum class StepStatus : std::uint8_t {
  ok,
  illegal_opcode, // an undocumented opcode at PC: nothing was done
};

// Runs the instruction at PC. An undocumented opcode is not run: the machine
// is left as it was and the status says so.
StepStatus step(Machine &m);

// "illegal opcode $02 at $0229" for the opcode at the machine's PC.
std::string illegal_opcode_text(const Machine &m);

} // namespace chain65
