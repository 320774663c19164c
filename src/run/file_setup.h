// The names of the three files and the three switches, from the command line
// (one base name: BASE.asm, BASE.obj, BASE.lst, everything on; a base name
// given with the ending .asm is taken without it) or from a
// dialogue on the console; the source is opened, the object and listing files
// are created, and the state gets its start values.
#pragma once

#include <string>
#include <vector>

namespace chain65 {

struct AssemblerState;

// Names, opens and creates the files and sets the switches from the
// command-line parameters (or the dialogue when there are none), refusing
// to write over an input; then sets the start values.
void set_up_files(AssemblerState &st, const std::vector<std::string> &parameters);

// A step of set_up_files, which the tests call alone: the values pass one
// starts from, empty tables, no origin yet, line 1.
void set_start_values(AssemblerState &st);

} // namespace chain65
