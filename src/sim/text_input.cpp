/*
 * Reads a file piece by piece and reports an overrun or a failed read through flags, for the
 * caller to act on.
 */
#include "sim/text_input.h"

#include <cerrno>
#include <cstring>

#include "base/run_end.h"
#include "sim/program_image.h"

namespace chain65 {

TextInput read_text_input(const std::string &name, std::size_t most, std::FILE *err) {
  std::FILE *f = std::fopen(name.c_str(), "rb");
  if (f == nullptr) {
    std::fprintf(err, "chain65-sim: cannot open '%s': %s\n", name.c_str(), std::strerror(errno));
    throw RunEnd{simulator_error_status};
  }
  TextInput input;
  char buffer[16384];
  // A file of exactly `most` bytes gets one more read, which returns 0, so too_large stays false.
  for (std::size_t got;
       input.text.size() <= most && (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
    input.text.append(buffer, got);
  input.too_large = input.text.size() > most;
  input.failed = std::ferror(f) != 0;
  std::fclose(f);
  return input;
}

} // namespace chain65
