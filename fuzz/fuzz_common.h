// Shared pieces of the libFuzzer targets: a scratch directory that stands for
// the current directory of every run, file helpers, and a console whose
// output has a budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/console.h"

namespace chain65_fuzz {

// The opcode table shipped with the assembler (data/optable.dat), compiled in.
extern const unsigned char shipped_optable[];
extern const std::size_t shipped_optable_size;
inline std::string_view shipped_optable_text() {
  return {reinterpret_cast<const char *>(shipped_optable), shipped_optable_size};
}

// Thrown by BudgetConsole when a run's console output passes the budget.
struct ConsoleBudgetExceeded {};

// A StringConsole whose collected output is bounded, so that no input can make a run write without
// end (a run stops a chain of APPENDs that comes back to a file it read, but
// the bound stays as a guard). The exception unwinds through the assembler,
// which owns everything by value.
class BudgetConsole final : public chain65::StringConsole {
public:
  BudgetConsole(std::string input, std::size_t budget)
      : StringConsole(std::move(input)), budget_(budget) {}
  bool write(const char *buffer, std::size_t n) override;

private:
  std::size_t budget_;
};

// The per-process scratch directory, created on first use under
// $CHAIN65_FUZZ_SCRATCH, else /dev/shm when possible, else $TMPDIR or /tmp,
// and removed at a normal exit (fuzz/run.sh removes what crashed or killed
// processes leave).
const std::string &scratch_directory();
// Removes every entry of the scratch directory (the assembler may create
// files under names chosen in the dialogue).
void clear_scratch_directory();
void write_file(const std::string &name, std::string_view content);
// The content of a file of the scratch directory; false when it cannot be read.
bool read_file(const std::string &name, std::string &content);

// A report and abort() when a run breaks one of the checked properties.
[[noreturn]] void property_failed(const char *what, const std::string &detail);

// True when some line of `text` holds the word APPEND (in any case) and a
// '/' after it: such a run could read any file of the machine (/dev/zero,
// /dev/stdin, a FIFO), which is no property of the assembler under test.
bool appends_a_path(std::string_view text);

// Checks after a run with the command-line names BASE.asm, BASE.obj: when the
// run ended normally, the object file holds the number of bytes that the
// summary line reports, and no more than the image can hold.
void check_summary(int status, const std::string &output, const std::string &object_name);

// The number of open file descriptors of the process (0 when unknown): a run
// must close every file that it opened, also when it ends early.
int count_open_files();

// With CHAIN65_FUZZ_SHOW set in the environment (for replaying one input):
// the exit status and the console output of the run, on standard error.
void show_run(int status, bool bounded, const std::string &output);

} // namespace chain65_fuzz
