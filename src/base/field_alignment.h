// Re-spacing a source line to the usual columns: the label in column 1, the
// operation word in column 10 and the operand in column 15, as the shipped
// examples are written. Only the blanks between the fields change, and only
// where that cannot change what the scanner reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace chain65 {

inline constexpr std::size_t aligned_operation_column = 9; // an index from 0
inline constexpr std::size_t aligned_operand_column = 14;

// `line` (without its line end) with its label, operation and operand at the
// aligned columns, or `line` unchanged where re-spacing could change its
// meaning: a comment or blank line, a line with a tab or a quote, one whose
// operation field begins with no letter, and one over 80 characters or that
// would grow past 78 (the scanner keeps 80 and appends two of its own).
std::string align_line(std::string_view line);

// Every line of `text` aligned; LF, CR LF and CR line ends kept as they are.
std::string align_text(std::string_view text);

} // namespace chain65
