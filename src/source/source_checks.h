// The checks of -W on source lines as the reader and the scanner take them:
// a tab is no field separator, a line keeps 80 characters, and an operation
// field that begins with no letter makes the line a comment.
#pragma once

namespace chain65 {

struct AssemblerState;

// Warns about a tab outside quotes (before the comment) in temp_line, and,
// when `cut`, that the line was longer than the 80 characters kept.
void check_source_line(AssemblerState &st, bool cut);
// Warns when cur_line, taken as a comment line, has an operation field that
// begins with neither a letter nor a semicolon.
void check_comment_line(AssemblerState &st);

} // namespace chain65
