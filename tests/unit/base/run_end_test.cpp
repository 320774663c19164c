// The texts of the exit statuses: every status the program ends with says
// what it means, every failure code why a file operation failed.
#include <gtest/gtest.h>

#include "base/run_end.h"

namespace chain65 {
namespace {

TEST(StatusTexts, EveryStatusOfTheProgramIsTold) {
  const int statuses[] = {success_status,
                          assembly_error_status,
                          failure::file_not_found,
                          failure::path_not_found,
                          failure::too_many_open_files,
                          failure::access_denied,
                          usage_status,
                          failure::disk_full,
                          failure::write_protected,
                          failure::drive_not_ready,
                          failure::general_failure,
                          failure::division,
                          failure::heap_overflow,
                          interrupted_status};
  for (int status : statuses)
    EXPECT_NE(status_meaning(status), "an unknown status") << status;
  EXPECT_EQ(status_meaning(203), "no memory left");
  EXPECT_EQ(status_meaning(7), "an unknown status");
}

TEST(StatusTexts, FailedOperationsSayWhy) {
  EXPECT_EQ(failure_reason(failure::file_not_found), "no such file");
  EXPECT_EQ(failure_reason(failure::path_not_found), "no such directory");
  EXPECT_EQ(failure_reason(failure::disk_full), "the disk is full");
  EXPECT_EQ(failure_reason(failure::write_protected), "the file system is read-only");
  EXPECT_EQ(failure_reason(failure::general_failure), "the system failed");
  EXPECT_EQ(failure_reason(failure::division), "the system failed"); // no file operation fails so
}

} // namespace
} // namespace chain65
