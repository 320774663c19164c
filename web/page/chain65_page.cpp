// The page's way into the assembler: one in-process run in the in-memory file
// system, the console fed from a buffer and its standard output and standard
// error collected in two others. The page
// writes the source files into the run's directory before the call and reads
// the object and listing files from it afterwards.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_end.h"
#include "host/console.h"
#include "output/object_formats.h"
#include "run/run.h"

namespace {

std::string console_output;
std::string console_errors;

// The parameters, each ended by a line feed.
std::vector<std::string> split_parameters(std::string_view text) {
  std::vector<std::string> parameters;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    parameters.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parameters;
}

} // namespace

extern "C" {

// Runs the assembler in `directory` with the parameters (each ended by a line
// feed; none for the dialogue) and the console input of `input_size` bytes;
// returns the exit status. The console's output and errors stay until the
// next run.
EMSCRIPTEN_KEEPALIVE int chain65_run(const char *directory, const char *parameters,
                                     const char *input, std::size_t input_size) {
  chain65::StringConsole console(std::string(input, input_size));
  chain65::RunRequest request;
  request.parameters = split_parameters(parameters);
  request.console = &console;
  request.directory = directory;
  const int status = chain65::run_assembler(request);
  console_output = console.output();
  console_errors = console.errors();
  return status;
}

// The console output of the last run: its bytes and their count.
EMSCRIPTEN_KEEPALIVE const char *chain65_console_data() {
  return console_output.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t chain65_console_size() {
  return console_output.size();
}

// What the last run wrote to standard error: its bytes and their count.
EMSCRIPTEN_KEEPALIVE const char *chain65_error_data() {
  return console_errors.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t chain65_error_size() {
  return console_errors.size();
}

// What an exit status means, as a text ended by a NUL.
EMSCRIPTEN_KEEPALIVE const char *chain65_status_meaning(int status) {
  static std::string meaning;
  meaning = chain65::status_meaning(status);
  return meaning.c_str();
}

// The object formats that --format=NAME takes, "bin, prg, ...", ended by a NUL.
EMSCRIPTEN_KEEPALIVE const char *chain65_object_formats() {
  static const std::string names = chain65::object_format_names();
  return names.c_str();
}

} // extern "C"
