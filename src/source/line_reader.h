// The line reader: lists the statement just finished, counts the line and
// reads the next one, normalised for the parsers (upper case up to the first
// quote, " ;" appended) with an untouched copy kept for the listing.
#pragma once

#include "base/int16.h"
#include "base/short_string.h"

namespace chain65 {

struct AssemblerState;

// Writes the pending listing line and reads the next source line; false at
// the end of the source text.
bool read_source_line(AssemblerState &st);

} // namespace chain65
