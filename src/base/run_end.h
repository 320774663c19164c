// How a run ends: every exit status of the program, and RunEnd, the one way
// a run ends early. fatal_error, the refusals of the file set-up and io_stop
// throw RunEnd; the run sequence catches it and returns its status.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chain65 {

// The object file was written.
inline constexpr int success_status = 0;
// An assembly error, or an output file that would overwrite an input.
inline constexpr int assembly_error_status = 1;

// Failure codes of file operations and of the run's arithmetic, as the run's
// exit status and the "Runtime error NNN" message report them.
namespace failure {
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3;
inline constexpr int too_many_open_files = 4;
inline constexpr int access_denied = 5;
inline constexpr int disk_full = 101;
inline constexpr int write_protected = 150;
inline constexpr int drive_not_ready = 152;
inline constexpr int general_failure = 162;
inline constexpr int division = 200;
inline constexpr int heap_overflow = 203; // no memory left for the run
} // namespace failure

// A command line that cannot be run: an unknown option, a missing file name
// (sysexits' EX_USAGE).
inline constexpr int usage_status = 64;

// A keyboard break (Ctrl-C) ended the run.
inline constexpr int interrupted_status = 255;

// Each exit status with what it means, as the manual's table tells it, and,
// for a failure code, the reason a failed file operation is given ("" where
// none fails so). The one list of the statuses' texts.
struct StatusText {
  int status;
  std::string_view meaning;
  std::string_view reason;
};
inline constexpr StatusText status_texts[] = {
    {success_status, "the object file was written", ""},
    {assembly_error_status, "an assembly error, or an output file that would overwrite an input",
     ""},
    {failure::file_not_found, "a file not found", "no such file"},
    {failure::path_not_found, "a path not found", "no such directory"},
    {failure::too_many_open_files, "too many open files", "too many open files"},
    {failure::access_denied, "access denied", "access denied"},
    {usage_status, "a command line that cannot be run", ""},
    {failure::disk_full, "a write failed (the disk is full)", "the disk is full"},
    {failure::write_protected, "a write-protected disk", "the file system is read-only"},
    {failure::drive_not_ready, "a device not ready", "the device is not ready"},
    {failure::general_failure, "a device failure", "the system failed"},
    {failure::division, "division by zero (or overflow) in a / symbol reference", ""},
    {failure::heap_overflow, "no memory left", ""},
    {interrupted_status, "interrupted", ""},
};

// What the exit status `status` means; "an unknown status" for one the
// program never gives.
constexpr std::string_view status_meaning(int status) {
  for (const StatusText &s : status_texts)
    if (s.status == status)
      return s.meaning;
  return "an unknown status";
}

// Why a file operation failed with the failure code `code`.
constexpr std::string_view failure_reason(int code) {
  for (const StatusText &s : status_texts)
    if (s.status == code && !s.reason.empty())
      return s.reason;
  return "the system failed";
}

struct RunEnd {
  int status; // the exit status of the run
  // After a failed file operation: where it failed (the host's place code)
  // and the name of the file, empty for the console; 0 and empty otherwise.
  std::uint32_t failed_at = 0;
  std::string file_name = {};
};

} // namespace chain65
