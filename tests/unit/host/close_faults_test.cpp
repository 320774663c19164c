// Whole runs in which closing one file fails, as a delayed write error
// reports itself: each close has its own failure place.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <ostream>
#include <string>
#include <unistd.h>

#include "run_support.h"

namespace chain65 {
namespace {

using testing::crlf_lines;
using testing::ScratchRun;

// The base name of the file whose close fails; the descriptor is released all the same.
std::string failing_file;

int close_failing_for_one_file(int fd) {
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), path, sizeof path);
  const std::string name = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : "";
  const bool fails = name.ends_with("/" + failing_file);
  const int closed = ::close(fd);
  if (!fails)
    return closed;
  errno = EIO;
  return -1;
}

struct CloseCase {
  const char *name;
  std::string source; // P.asm
  std::string failing_file;
  std::string console;
};

void PrintTo(const CloseCase &c, std::ostream *out) {
  *out << c.name;
}

const CloseCase close_cases[] = {
    {"opcode_file", "         NOP\r\n", "optable.dat",
     crlf_lines({"Runtime error 162 at 0001:004C."})},
    {"listing_at_the_end", "         NOP\r\n", "P.lst",
     crlf_lines({"Pass one.", "Linking...", "Runtime error 162 at 0001:022A."})},
    {"listing_after_an_assembly_error", "         LDA :1\r\n", "P.lst",
     crlf_lines({"Pass one.", "    2          LDA :1", "Operator error.", "line_number : 2",
                 "cur_line : :1 ;", "operator : 0", "temp_line :          LDA :1", "label_name : ",
                 "instruction : LDA", "file name : P.asm", "Runtime error 162 at 0007:0153."})},
};

class FailingClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(FailingClose, EndsTheRunWith162AtItsPlace) {
  const CloseCase &c = GetParam();
  ScratchRun scratch;
  scratch.write("P.asm", c.source);
  failing_file = c.failing_file;
  scratch.close_call = close_failing_for_one_file;
  const auto outcome = scratch.run({"P"});
  EXPECT_EQ(outcome.status, 162);
  EXPECT_EQ(outcome.console, c.console);
}

INSTANTIATE_TEST_SUITE_P(Table, FailingClose, ::testing::ValuesIn(close_cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace chain65
