// Reading a program into the simulated memory: a sim65 program file (its
// header names the load and reset addresses), a flat image loaded at a
// given address, or a PRG file (a flat image after its load address).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "cpu/machine.h"
#include "sim/sim_options.h"

namespace chain65 {

// What kind of file a program came in.
enum class ImageKind : std::uint8_t { sim65, flat, prg };

// What the run needs to know of the program loaded.
struct LoadedProgram {
  ImageKind kind = ImageKind::sim65;
  std::uint16_t start = 0;
  std::uint16_t load = 0; // the address of the program's first byte
  std::size_t size = 0;   // how many bytes it placed there
  // The zero-page address of the C stack pointer (sim65 programs; 0 else).
  std::uint8_t c_stack_pointer = 0;
};

// Where a flat image or PRG file goes with its final RTS: the run starts
// with the address before it on the stack, and ends there with status 0.
inline constexpr std::uint16_t image_return_address = 0xFFFA;

// The character output entry where the C64's KERNAL has it (CHROUT): a JSR
// there writes A as a character (13 as a line end) and returns.
inline constexpr std::uint16_t char_out_address = 0xFFD2;

// The stack of a flat image as it starts: the return address an RTS takes
// to image_return_address, pushed.
inline void push_image_return(Machine &m) {
  constexpr std::uint16_t pushed = image_return_address - 1;
  m.memory[0x01FF] = static_cast<std::uint8_t>(pushed >> 8);
  m.memory[0x01FE] = static_cast<std::uint8_t>(pushed);
  m.sp = 0xFD;
}

// The simulator's exit status for an error of its own (a bad file, an
// illegal opcode), as sim65's.
inline constexpr int simulator_error_status = 127;

// Reads options.file into m as the options say and sets the machine up as
// the run starts. A file that cannot be read or run gets one line on `err`
// and ends the run (RunEnd): with the simulator's error status, or with the
// usage status for a file that needs --load or --prg.
LoadedProgram load_program(Machine &m, const SimOptions &options, std::FILE *err);

} // namespace chain65
