// The layout of a statement line: the label in column 1, the operation word
// in column 10, the operand in column 15 and a comment after the operand in
// column 29, as the examples are written. Only the blanks between the fields
// change, which the statement scanner skips, so the line assembles to the
// same bytes.
#pragma once

#include <string>
#include <string_view>

namespace chain65::service {

// `line` laid out so, or `line` itself where moving its fields could change
// what it means: a comment line, a line with a tab, a line whose operand
// holds a quote after which blanks count, a line near the 80 characters that
// are kept of it.
std::string format_line(std::string_view line);

} // namespace chain65::service
