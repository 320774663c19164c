// The files the command line asks for beside the object file and the
// listing: the symbols for the VICE monitor (--labels) and a make rule of the
// run's inputs (--deps). Their lines end in LF, as those tools read them.
#pragma once

#include <string>

namespace chain65 {

struct AssemblerState;

// One "al C:XXXX .NAME" line per global symbol, then per local symbol of
// each file in turn (kept_local_symbols), in definition order.
std::string label_file_text(const AssemblerState &st);

// "OBJECT LISTING: SOURCE... OPTABLE", then an empty rule for each
// prerequisite, so that make goes on when one of them is deleted (as
// gcc -MP writes); the names as the files were found, escaped for make.
std::string dependency_rule_text(AssemblerState &st);

} // namespace chain65
