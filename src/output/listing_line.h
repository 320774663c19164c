// The listing line of a statement: its line number field, the code field
// (address and code bytes, in upper-case hexadecimal) gathered in list_line,
// and the source line as read.
#pragma once

#include <cstdint>

#include "base/int16.h"

namespace chain65 {

struct AssemblerState;

// Appends the four hexadecimal digits of w, high byte first, to list_line.
void list_hex_word(AssemblerState &st, Int16 w);

// Writes the listing line of the statement just assembled (number, code
// field, source line, CR LF) to the listing file, or to the console when the
// listing goes there.
void list_statement(AssemblerState &st);

} // namespace chain65
