// Whole assembler runs in-process: a scratch directory that holds the shipped
// optable.dat and the files a test writes, and a string console.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "run/run.h"
#include "test_support.h"

namespace chain65::testing {

// What a run left: its exit status and everything it wrote to the console.
struct RunOutcome {
  int status;
  std::string console;
  std::string errors; // standard error
};

class ScratchRun {
public:
  ScratchRun() { std::filesystem::copy_file(CHAIN65_OPTABLE, dir / "optable.dat"); }
  ~ScratchRun() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  ScratchRun(const ScratchRun &) = delete;
  ScratchRun &operator=(const ScratchRun &) = delete;

  void write(const std::string &name, const std::string &bytes) { write_file(dir / name, bytes); }

  // The bytes of a file in the directory; "" when there is none.
  std::string read(const std::string &name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Runs the assembler with these parameters, the console fed `console_input`,
  // as a program whose own directory is `program_directory`.
  // `report`, when given, is filled as the page's module has it filled.
  RunOutcome run(std::vector<std::string> parameters, std::string console_input = {},
                 std::string program_directory = {}, RunReport *report = nullptr) const {
    StringConsole console(std::move(console_input));
    RunRequest request;
    request.parameters = std::move(parameters);
    request.console = &console;
    request.directory = dir.string();
    request.program_directory = std::move(program_directory);
    request.close_call = close_call;
    request.report = report;
    const int status = run_assembler(request);
    return {status, console.output(), console.errors()};
  }

  void remove(const std::string &name) const { std::filesystem::remove(dir / name); }

  const std::filesystem::path dir = scratch_directory();
  CloseCall close_call = nullptr; // stands in for close(2) in the runs, when set
};

// Lines joined, each ended in CR LF as the assembler ends them.
inline std::string crlf_lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

// The console of a run with the parameter P that wrote `bytes` object bytes.
inline std::string console_of_success(int bytes) {
  return crlf_lines({"Pass one.", "Linking...", "",
                     "Successfully wrote " + std::to_string(bytes) + " bytes of object code."});
}

} // namespace chain65::testing
