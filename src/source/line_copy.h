// The fast path of the line reader for a source read from disk: the next
// line copied as read into temp_line and in its normal form into cur_line,
// sixteen characters at a time. It does what the reader's steps
// for the console do: cur_line := the line's first 80 characters, the rest
// of the line skipped, temp_line := cur_line, " ;" appended, upper case up
// to the first quote.
#pragma once

#include <cstddef>

namespace chain65 {

struct AssemblerState;
struct TextFile;

// Reads the line at the read position of `file`, a disk file not at its
// end, into temp_line and cur_line, and moves past its line end. `left` is
// what fill_window(80) gave: the line's first 80 characters are in the
// window, or all there is.
void copy_source_line(AssemblerState &st, TextFile &file, std::size_t left);

} // namespace chain65
