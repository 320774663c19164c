// One whole run of the assembler, from loading the opcode table to writing the
// object file. Everything a run touches is passed in, so a run can be executed
// in-process: the command-line parameters, the console, and the directory
// that stands for the current directory (relative file names resolve there).
#pragma once

#include <string>
#include <vector>

#include "host/console.h"

namespace chain65 {

struct RunRequest {
  std::vector<std::string> parameters; // the command line without the program name
  Console *console = nullptr;          // required
  std::string directory;               // empty: the process's current directory
};

// Runs the assembler and returns the exit status: 0 after a normal run, 1
// after an assembly error, the failure code after a failed file operation.
int run_assembler(const RunRequest &request);

} // namespace chain65
