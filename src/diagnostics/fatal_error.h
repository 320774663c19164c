// The stop on an assembly error: the statement in error as a listing line,
// the message, a dump of the assembler's state on the console, the listing
// file closed, and the end of the run with exit status 1.
#pragma once

#include "diagnostics/error_codes.h"

namespace chain65 {

struct AssemblerState;

// Reports `code` for the statement in hand and ends the run with status 1;
// under -W also its error line on standard error, pointing at `column` of the
// statement (0: at the field the kind of error is about).
[[noreturn, gnu::noinline, gnu::cold]] void fatal_error(AssemblerState &st, ErrorCode code,
                                                        int column = 0);

} // namespace chain65
