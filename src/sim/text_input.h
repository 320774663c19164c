// The side files chain65-sim reads whole (a label file, a debug map): read
// to a bound, so that an endless file is read no further.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace chain65 {

struct TextInput {
  std::string text;
  bool too_large = false; // the file holds more than the bound: text is cut
  bool failed = false;    // a read failed
};

// The bytes of the file `name`, up to a little past `most`. A file that
// cannot be opened gets "chain65-sim: cannot open 'NAME': REASON" on `err`
// and ends the run with the simulator's error status (RunEnd).
TextInput read_text_input(const std::string &name, std::size_t most, std::FILE *err);

} // namespace chain65
