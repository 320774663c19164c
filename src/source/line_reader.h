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

// Removes the blanks (only code 32) at the front of cur_line.
void strip_leading_blanks(AssemblerState &st);

// The line number right-aligned in five columns and a blank, cut to six
// characters, as it stands in front of every listing line.
ShortString<6> line_number_text(Int16 line_number);

} // namespace chain65
