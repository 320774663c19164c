// The names of the three files and the three switches, from the command line
// (one base name: BASE.asm, BASE.obj, BASE.lst, everything on) or from a
// dialogue on the console; the source is opened, the object and listing files
// are created, and the state gets its start values.
#pragma once

#include <string>
#include <vector>

namespace chain65 {

struct AssemblerState;

void set_up_files(AssemblerState &st, const std::vector<std::string> &parameters);

} // namespace chain65
