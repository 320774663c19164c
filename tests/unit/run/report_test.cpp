// The report of a run for a caller in the same process: the sources in the
// order read, each with the lines read before its first, and the origin, as
// the listing's numbers and the object's first byte show them.
#include <gtest/gtest.h>

#include <string>

#include "run/run.h"
#include "run_support.h"

namespace chain65 {
namespace {

using testing::ScratchRun;

TEST(RunReport, NamesEverySourceWithItsFirstLineAndTheOrigin) {
  ScratchRun scratch;
  scratch.write("MAIN.asm", "; a\nMAIN ORG $C000\n JSR SUB\n APPEND PART.ASM\n");
  scratch.write("PART.ASM", "SUB ENTRY\n RTS\n");
  RunReport report;
  ASSERT_EQ(scratch.run({"MAIN"}, {}, {}, &report).status, 0);
  EXPECT_TRUE(report.assembled);
  ASSERT_EQ(report.sources.size(), 2u);
  EXPECT_EQ(report.sources[0].name, "MAIN.asm");
  EXPECT_EQ(report.sources[0].first_line, 0u);
  // PART.ASM's first line is the run's fifth, listed as number 6.
  EXPECT_EQ(report.sources[1].name, "PART.ASM");
  EXPECT_EQ(report.sources[1].first_line, 4u);
  EXPECT_NE(scratch.read("MAIN.lst").find("    6               SUB ENTRY"), std::string::npos);
  EXPECT_EQ(report.object_origin, 0xC000);
  EXPECT_EQ(report.start_address, 0xC000);
}

TEST(RunReport, ABytePlacedBeforeTheFirstOrgPutsTheOriginAtZero) {
  ScratchRun scratch;
  scratch.write("PRE.asm", " NOP\nP ORG $0010\n RTS\n");
  RunReport report;
  ASSERT_EQ(scratch.run({"PRE"}, {}, {}, &report).status, 0);
  EXPECT_EQ(report.object_origin, 0);
  EXPECT_EQ(report.start_address, 0x10);
}

TEST(RunReport, AFailedRunStillReportsWhatItRead) {
  ScratchRun scratch;
  scratch.write("BAD.asm", "B ORG $0800\n APPEND NOFILE.ASM\n");
  RunReport report;
  EXPECT_EQ(scratch.run({"BAD"}, {}, {}, &report).status, 2);
  EXPECT_TRUE(report.assembled);
  ASSERT_EQ(report.sources.size(), 1u);
  EXPECT_EQ(report.sources[0].name, "BAD.asm");
}

TEST(RunReport, ACommandLineThatCannotRunLeavesItUnfilled) {
  ScratchRun scratch;
  RunReport report;
  EXPECT_EQ(scratch.run({"--no-such-option"}, {}, {}, &report).status, 64);
  EXPECT_FALSE(report.assembled);
  EXPECT_TRUE(report.sources.empty());
}

} // namespace
} // namespace chain65
