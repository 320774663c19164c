// Many runs in one process (the page, the fuzzers) must not use up the
// process's descriptors: every run releases what it opened, however it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>

#include "run_support.h"

namespace chain65 {
namespace {

using testing::ScratchRun;

int open_descriptors() {
  const std::filesystem::directory_iterator entries("/proc/self/fd");
  return static_cast<int>(std::distance(begin(entries), end(entries)));
}

struct RepeatedRun {
  const char *name;
  std::string source;    // written as P.asm
  std::string parameter; // the run's one parameter
  int status;
};

void PrintTo(const RepeatedRun &r, std::ostream *out) {
  *out << r.name;
}

const RepeatedRun repeated_runs[] = {
    {"ending_in_an_assembly_error", "         LDA :1\r\n", "P", 1},
    {"opening_a_name_of_another_case", "         NOP\r\n", "p", 0},
};

class Descriptors : public ::testing::TestWithParam<RepeatedRun> {};

TEST_P(Descriptors, AreAllReleasedAfter2000Runs) {
  const RepeatedRun &r = GetParam();
  ScratchRun scratch;
  scratch.write("P.asm", r.source);
  const int before = open_descriptors();
  for (int i = 0; i < 2000; ++i)
    ASSERT_EQ(scratch.run({r.parameter}).status, r.status) << "run " << i;
  EXPECT_EQ(open_descriptors(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, Descriptors, ::testing::ValuesIn(repeated_runs),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace chain65
