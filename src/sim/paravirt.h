// The paravirtual calls of cc65's sim65 target: a JSR to $FFF4-$FFF9 asks
// the simulator to open, close, read or write a file, to hand over the
// program's arguments, or to end the run. Arguments come in A/X and on the
// C stack (whose pointer sits on the zero page), results go back in A/X.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cpu/machine.h"

namespace chain65 {

inline constexpr std::uint16_t paravirt_first = 0xFFF4; // open
inline constexpr std::uint16_t paravirt_last = 0xFFF9;  // exit

// What the paravirtual calls of one run share: the arguments, the open
// files, and whether the program has exited and with what status.
struct Paravirt {
  std::uint8_t c_stack_pointer = 0; // zero-page address of the C stack pointer
  std::vector<std::string> argv;    // the program file's name, then its arguments
  // Open files by descriptor; 0, 1 and 2 are the standard streams. A null
  // entry is a closed descriptor.
  std::vector<std::FILE *> files;
  bool exited = false;
  int exit_status = 0;
};

// A Paravirt with the standard streams as descriptors 0 to 2.
Paravirt make_paravirt(std::uint8_t c_stack_pointer, std::vector<std::string> argv, std::FILE *in,
                       std::FILE *out, std::FILE *err);

// Closes the files the program opened and left open.
void close_files(Paravirt &pv);

// Runs the call whose address PC holds ($FFF4-$FFF9) and returns from it as
// an RTS does (taking no cycles). The exit call sets pv.exited instead.
void paravirt_call(Machine &m, Paravirt &pv);

// Pops the return address as an RTS does, without counting cycles.
void return_from_call(Machine &m);

} // namespace chain65
