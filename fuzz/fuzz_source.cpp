// libFuzzer target: one whole assembly of arbitrary source text.
//
// Input layout:
//   byte 0           flags (below)
//   bytes 1..        the source PROG.asm, then the separator, then the file
//                    B.ASM, which a source reaches with APPEND B.ASM. Without
//                    a separator everything is PROG.asm and B.ASM is empty.
// The shipped optable.dat is beside them.
//
// Flags, bit 7 clear: the command line PROG (bit 0: plus an ignored second
// parameter; bit 1: the base name in lower case, prog, which the reader
// finds as PROG.asm; bit 2: the run is made again with -W, which must end
// and write exactly as the run without it).
// Flags, bit 7 set: no parameter, so the dialogue runs, with answers formed
// from the flags (never from the input, so that no run can create a file
// outside the scratch directory):
//   bits 0-1  source name:  PROG.asm, empty (the source is then read from the
//             console after the answers), prog.asm, MISSING.ASM
//   bits 2-3  object name:  PROG.obj, empty (console), PROG.asm (must be
//             refused), B.ASM
//   bit 4     listing name: PROG.lst, empty (console)
//   bits 5-6  the three switch answers: N N N, Y Y Y, Yes y Y, n YES Y
//
// Checked after each run, beyond the sanitizers: the source files and
// optable.dat are untouched (B.ASM may be replaced by an object file of that
// name); on the command line, a normal run's summary gives the size of the
// object file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_common.h"
#include "run/run.h"

using namespace chain65_fuzz;

namespace {

constexpr std::string_view separator("\0B.ASM\0", 7);
constexpr std::size_t console_budget = 128 * 1024;

struct Dialogue {
  std::string answers;
  bool source_from_console = false;
  bool object_is_b = false;
  bool object_is_prog = false;
};

Dialogue dialogue_of(std::uint8_t flags) {
  static const char *const sources[] = {"PROG.asm", "", "prog.asm", "MISSING.ASM"};
  static const char *const objects[] = {"PROG.obj", "", "PROG.asm", "B.ASM"};
  static const char *const listings[] = {"PROG.lst", ""};
  static const char *const switches[][3] = {
      {"N", "N", "N"}, {"Y", "Y", "Y"}, {"Yes", "y", "Y"}, {"n", "YES", "Y"}};
  Dialogue d;
  const char *const *sw = switches[(flags >> 5) & 3];
  for (const char *answer : {sources[flags & 3], objects[(flags >> 2) & 3],
                             listings[(flags >> 4) & 1], sw[0], sw[1], sw[2]}) {
    d.answers += answer;
    d.answers += "\r\n";
  }
  d.source_from_console = (flags & 3) == 1;
  d.object_is_b = ((flags >> 2) & 3) == 3;
  d.object_is_prog = ((flags >> 2) & 3) == 2;
  return d;
}

// The run again with -W: the same exit status, console output, object file
// and listing (the inputs are as they were, which the checks above hold).
void check_same_with_warnings(chain65::RunRequest request, int status, const std::string &output,
                              const std::string &base) {
  std::string object, listing;
  read_file(base + ".obj", object);
  read_file(base + ".lst", listing);
  BudgetConsole console("", console_budget);
  request.console = &console;
  request.parameters.insert(request.parameters.begin(), "-W");
  int status_w = -1;
  try {
    status_w = chain65::run_assembler(request);
  } catch (const ConsoleBudgetExceeded &) {
    property_failed("-W writes the same console output", "the console budget ran out");
  }
  std::string now;
  if (status_w != status)
    property_failed("-W ends with the same status",
                    std::to_string(status) + " without, " + std::to_string(status_w) + " with");
  if (console.output() != output)
    property_failed("-W writes the same console output", console.output());
  if (!read_file(base + ".obj", now) || now != object)
    property_failed("-W writes the same object file", output);
  if (!read_file(base + ".lst", now) || now != listing)
    property_failed("-W writes the same listing", output);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return -1;
  const std::uint8_t flags = data[0];
  std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
  std::string_view prog = rest;
  std::string_view b;
  if (std::size_t at = rest.find(separator); at != std::string_view::npos) {
    prog = rest.substr(0, at);
    b = rest.substr(at + separator.size());
  }
  if (appends_a_path(prog) || appends_a_path(b))
    return -1; // could reach files outside the scratch directory

  clear_scratch_directory();
  write_file("optable.dat", shipped_optable_text());
  write_file("PROG.asm", prog);
  write_file("B.ASM", b);

  chain65::RunRequest request;
  request.directory = scratch_directory();
  const bool dialogue = (flags & 0x80) != 0;
  std::string console_input;
  Dialogue d;
  std::string base = "PROG";
  if (dialogue) {
    d = dialogue_of(flags);
    console_input = d.answers;
    if (d.source_from_console)
      console_input.append(prog);
  } else {
    if (flags & 2)
      base = "prog";
    request.parameters.push_back(base);
    if (flags & 1)
      request.parameters.push_back("EXTRA");
  }
  BudgetConsole console(console_input, console_budget);
  request.console = &console;

  const int open_before = count_open_files();
  int status = -1;
  bool bounded = false;
  try {
    status = chain65::run_assembler(request);
  } catch (const ConsoleBudgetExceeded &) {
    bounded = true; // a run that chains to itself; see BudgetConsole
  }

  show_run(status, bounded, console.output());
  if (count_open_files() != open_before)
    property_failed("a run closes every file that it opened", console.output());

  std::string now;
  // PROG.asm may be replaced only when it is not the source: the source comes
  // from the console and the object file is named PROG.asm.
  const bool prog_may_change = d.source_from_console && d.object_is_prog;
  if (!prog_may_change && (!read_file("PROG.asm", now) || now != prog))
    property_failed("the source file PROG.asm is untouched", console.output());
  if (!d.object_is_b && (!read_file("B.ASM", now) || now != b))
    property_failed("the appended file B.ASM is untouched", console.output());
  if (!read_file("optable.dat", now) || now != shipped_optable_text())
    property_failed("optable.dat is untouched", console.output());
  if (!dialogue && !bounded)
    check_summary(status, console.output(), base + ".obj");
  if (!dialogue && !bounded && (flags & 4) != 0)
    check_same_with_warnings(request, status, console.output(), base);
  return 0;
}
