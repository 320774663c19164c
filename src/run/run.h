// One whole run of the assembler, from reading the command line and loading
// the opcode table to writing the object file. Everything a run touches is
// passed in, so a run can be executed in-process: the command-line parameters,
// the console, the directory that stands for the current directory (relative
// file names resolve there) and the directory of the program, where the
// installed optable.dat is looked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"
#include "state/run_record.h"

namespace chain65 {

// What a run found, for a caller in the same process (the page): every
// source file read, in order, with the lines read before its first line, and
// where the object starts. Filled when the assembly began (a command line
// that cannot be run, --help and --version leave it as it was).
struct RunReport {
  struct Source {
    std::string name;
    std::uint32_t first_line; // a line's number in its file is lines read less this
  };
  bool assembled = false;
  std::vector<Source> sources;
  int object_origin = 0; // the 6502 address of object byte 0
  int start_address = 0; // the value of the last ORG, or 0
};

struct RunRequest {
  std::vector<std::string> parameters; // the command line without the program name
  Console *console = nullptr;          // required
  std::string directory;               // empty: the process's current directory
  // The program's own directory, ending in a separator (host's
  // program_directory); empty: no installed optable.dat is looked for.
  std::string program_directory;
  CloseCall close_call = nullptr; // tests only: stands in for close(2)
  RunReport *report = nullptr;    // optional: filled at the run's end
  // For a program that runs the assembler in-process (an editor's language
  // server): files read from memory in place of the disk's, and outputs
  // kept there (MemoryFiles); what the run records (RunRecord). Normal
  // runs have neither.
  MemoryFiles *memory = nullptr;
  RunRecord *record = nullptr;
};

// Runs the assembler and returns the exit status: 0 after a normal run (and
// after --help or --version), 1 after an assembly error (or a warning under
// --strict), the failure code after a failed file operation, 64 for a command
// line that cannot be run.
int run_assembler(const RunRequest &request);

} // namespace chain65
