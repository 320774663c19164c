// Whole runs in which one allocation fails: whichever it is, the run ends
// with "Runtime error 203 at 0001:0000." and status 203 (or, when the failed
// allocation comes after the run's work, as the run would have ended), never
// by an uncaught exception. The allocation to fail is counted down in this
// program's own operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "run/run.h"
#include "run_support.h"

namespace {

long allocations_left = -1; // -1: no allocation fails

void *allocate(std::size_t n) {
  if (allocations_left == 0) {
    allocations_left = -1;
    throw std::bad_alloc();
  }
  if (allocations_left > 0)
    --allocations_left;
  if (void *p = std::malloc(n == 0 ? 1 : n))
    return p;
  throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t n) {
  return allocate(n);
}
void *operator new[](std::size_t n) {
  return allocate(n);
}
void operator delete(void *p) noexcept {
  std::free(p);
}
void operator delete[](void *p) noexcept {
  std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
  std::free(p);
}

namespace chain65 {
namespace {

// Runs the assembler on PROG in `scratch`, refusing its n-th allocation
// (none when n is -1); `refused` tells whether one was.
testing::RunOutcome run_refusing(const testing::ScratchRun &scratch, long n, bool &refused) {
  StringConsole console;
  RunRequest request;
  request.parameters = {"PROG"};
  request.console = &console;
  request.directory = scratch.dir.string();
  allocations_left = n;
  const int status = run_assembler(request);
  refused = n >= 0 && allocations_left == -1;
  allocations_left = -1;
  return {status, console.output(), console.errors()};
}

TEST(AllocationFailure, EveryAllocationOfARunEndsItWithStatus203) {
  testing::ScratchRun scratch;
  scratch.write("PROG.asm", " LDA #1\r\nL STA $10\r\n JMP L\r\n APPEND SUB.ASM\r\n");
  scratch.write("SUB.ASM", "S RTS\r\n DC C'AB'\r\n");
  bool refused = false;
  const testing::RunOutcome normal = run_refusing(scratch, -1, refused);
  ASSERT_EQ(normal.status, 0) << normal.console;
  const std::string message = "Runtime error 203 at 0001:0000.\r\n";
  long n = 0;
  for (;; ++n) {
    const testing::RunOutcome outcome = run_refusing(scratch, n, refused);
    if (!refused) {
      EXPECT_EQ(outcome.status, 0) << n; // the run needs fewer than n allocations
      break;
    }
    EXPECT_EQ(outcome.status, 203) << n << ": " << outcome.console;
    ASSERT_GE(outcome.console.size(), message.size()) << n;
    EXPECT_EQ(outcome.console.substr(outcome.console.size() - message.size()), message) << n;
  }
  EXPECT_GT(n, 5); // a run allocates the state, its windows and buffers at least
}

} // namespace
} // namespace chain65
