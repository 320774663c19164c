// The files the command line asks for beside the object file and the
// listing: the symbols for the VICE monitor (--labels) and a make rule of the
// run's inputs (--deps). Their lines end in LF, as those tools read them.
#pragma once

#include <string>

namespace chain65 {

struct AssemblerState;
struct RunRecord;

// The files the command line asks for beside the object file and the
// listing, each by its name, "" when not asked for.
struct SideFiles {
  std::string labels; // --labels
  std::string deps;   // --deps
  std::string map;    // --map: the debug map of the run's record
};

// Writes the side files asked for. None is written when one of them would
// replace an input or an output of the run, or another of them, or when
// make cannot read a name of the rule; 0, or the exit status after the
// refusal or failure reported. `record` is the run's, for the map.
int write_side_files(AssemblerState &st, const SideFiles &files, const RunRecord *record);

// The make rule of the run: "OBJECT LISTING: SOURCE... OPTABLE", then an
// empty rule for each prerequisite, so that make goes on when one of them
// is deleted (as gcc -MP writes); the names as the files were found,
// escaped for make.
struct DependencyRule {
  std::string text;        // the rule, or "" when make cannot read a name in it
  std::string unspellable; // that name, the first of them; else ""
};

} // namespace chain65
