// The host layer: the only code that knows the system the assembler runs on
// rather than MS-DOS. It opens and creates files relative to the run's
// directory, finds names that differ only in letter case when reading, and
// turns the system's errors into the failure codes users of the tool know.
// host.cpp holds what every system shares; host_posix.cpp or host_win32.cpp,
// chosen when the program is built, what only one of them knows.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/run_end.h"
#include "host/console.h"

namespace chain65 {

// Stands in for close(2) (on Windows, the C library's _close) where a test
// injects a failing close: the same contract, 0 or -1 with errno set. Normal
// runs have none.
using CloseCall = int (*)(int fd);

// Where a file lives: its device and inode (on Windows, its volume serial
// number and file index). Two names or descriptors with the same known id
// are one file.
struct FileId {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool known = false; // false when there is no such file
  bool operator==(const FileId &) const = default;
};

// Files held in memory for a run that must leave the disk as it is, as an
// editor's open buffers are: a name that leads to one of `files` (by the
// path the host joins to its directory, the last part in any letter case)
// is read from memory in place of the disk; other files are read from disk.
// With keep_outputs, every file the run creates is kept in `outputs`, and
// nothing at all is written to disk. A run with memory files reads no disk
// file but a regular one: a device or a pipe may never end.
struct MemoryFiles {
  struct File {
    std::string path;  // as the host joins it: the directory, a separator, the name
    std::string bytes; // what is read
  };
  struct Output {
    std::string name;  // as the run named it
    std::string bytes; // what the run wrote
  };
  std::vector<File> files;
  bool keep_outputs = false;
  std::vector<Output> outputs;
};

// True for a descriptor that a Host handed out for a file in memory: no
// system call may see it.
constexpr bool is_memory_descriptor(int fd) {
  return fd >= (1 << 30);
}

class Host {
public:
  // `memory`, when given, holds files that stand in for the disk's
  // (MemoryFiles); it must outlive the host.
  Host(Console &console, std::string directory, CloseCall close_call = nullptr,
       MemoryFiles *memory = nullptr);
  ~Host();
  Host(const Host &) = delete;
  Host &operator=(const Host &) = delete;

  // Console output is gathered and handed over in order; flush before every
  // console read so a prompt is on the screen before its answer is read.
  // False when handing the gathered text over failed: the run must end.
  bool console_write(std::string_view text);
  bool console_flush();
  // Console input: the next byte, or -1 at the end of the input; -2 when
  // reading failed, -3 when handing over the output before it failed.
  int console_peek();
  void console_advance() { ++in_pos_; }
  // Standard error: handed over at once, apart from the buffered output.
  void error_write(std::string_view text) { console_.write_error(text.data(), text.size()); }

  // Each returns 0 or a failure code.
  int open_for_reading(std::string_view name, int &fd);
  // Reads up to n bytes into `to`; got is 0 at the end of the data.
  int read_some(int fd, char *to, std::size_t n, std::size_t &got);
  // An existing regular file of the run's user is not emptied here: the
  // bytes go to a new file beside it, which takes its place when closed
  // (close_file, or the host's end for one the run left open), unless the
  // run read the file it replaces, which then stays as it was. The file
  // open as `fd` is, to file_id, the one it replaces.
  int create_for_writing(std::string_view name, int &fd);
  int write_all(int fd, std::string_view bytes);
  int close_file(int fd);

  // Remembers the file open as `fd` as one read as a source in this run;
  // false when it was one before. A file this host opened is taken as it
  // was at the open.
  bool first_reading_as_source(int fd);

  // The file open as `fd`, and the one `name` leads to now. A descriptor
  // this host opened is asked of the system once: an open file keeps its
  // device and inode.
  FileId file_id(int fd) const;
  FileId file_id(std::string_view name) const;
  // True when both names lead to one file: one that exists, or the same
  // place in the same directory for one not created yet (a symbolic link,
  // dangling or not, leads where it points).
  bool same_file(std::string_view a, std::string_view b) const;
  // same_file for names whose file_id the caller took already.
  bool same_file(std::string_view a, const FileId &a_id, std::string_view b,
                 const FileId &b_id) const;
  // The name a file to be read is found under: `name` when it exists as
  // written, else the one name of its directory that differs only in letter
  // case, with the directory part as written; `name` when there is none.
  std::string name_as_found(std::string_view name) const;

private:
  // The same operations on the disk (host_posix.cpp, host_win32.cpp).
  int disk_open_for_reading(std::string_view name, int &fd);
  int disk_read_some(int fd, char *to, std::size_t n, std::size_t &got);
  int disk_create_for_writing(std::string_view name, int &fd);
  int disk_write_all(int fd, std::string_view bytes);
  int disk_close_file(int fd);
  bool disk_first_reading_as_source(int fd);
  FileId disk_file_id(std::string_view name) const;
  std::string disk_name_as_found(std::string_view name) const;
  // False when `name` leads to a file that is not a regular one, whose data
  // may never end (or whose open may wait for a writer).
  bool disk_regular(std::string_view name) const;

  // A file of memory_ open as a descriptor: an entry of files, read from
  // `pos`, or of outputs, written.
  struct MemoryOpen {
    int fd;
    std::size_t index;
    bool output;
    std::size_t pos = 0;
  };
  // The index in memory_->files of the file `name` leads to, or -1: the
  // path as joined, else the one that differs only in the letter case of
  // its last part.
  long memory_file(std::string_view name) const;
  MemoryOpen *memory_open(int fd);
  const MemoryOpen *memory_open(int fd) const;
  // The id of a file in memory: a device no system hands out.
  static FileId memory_id(std::size_t index, bool output);

  // A file read as a source: where it lives and when its status last
  // changed, which tells a new file from a deleted one whose id it took.
  struct SourceRead {
    FileId id;
    long long changed_seconds = 0;
    long changed_nanoseconds = 0;
    bool operator==(const SourceRead &) const = default;
  };
  // The descriptors this host opened and has not closed, with the id of the
  // file once known; a file opened for reading also keeps its change time
  // then, which the open's own status gave.
  struct OpenedFile {
    int fd;
    SourceRead status; // status.id, and the change time when changed_known
    bool changed_known = false;
  };
  // An output written beside the file it replaces (create_for_writing).
  struct Replacement {
    int fd;             // the new file, open until closed
    std::string temp;   // its path
    std::string target; // the path of the file it replaces
    FileId target_id;   // the file there when the run began writing
  };
  // Creates the new file beside `target`, an existing regular file of the
  // run's user; 0, a failure code for a target that cannot be written, or
  // -1 where no file can be made beside it.
  int create_beside(const std::string &target, int &fd);
  // Moves the new file into place, or removes it when the run read the file
  // it replaces; 0 or a failure code.
  int settle(const Replacement &r);
  // settle for the replacement written as `fd`, if there is one.
  int settle_output(int fd);
  void opened(int fd, FileId id = {});
  void opened(const OpenedFile &file);
  void closing(int fd);
  // The entry of `fd` in opened_, or null.
  OpenedFile *opened_file(int fd) const;
  FileId system_file_id(int fd) const;

  std::string path_of(std::string_view name) const;
  std::string place_of(std::string_view name) const;
  std::string find_ignoring_case(const std::string &path) const;
  const std::vector<std::string> *directory_entries(const std::string &dir) const;

  Console &console_;
  std::string directory_;
  CloseCall close_call_;
  MemoryFiles *memory_;
  std::vector<MemoryOpen> memory_opened_;
  int next_memory_fd_ = 1 << 30;
  std::vector<SourceRead> sources_;
  std::vector<FileId> read_; // every file opened for reading in the run
  std::vector<Replacement> replacements_;
  mutable std::vector<OpenedFile> opened_;
  mutable std::vector<std::pair<std::string, std::vector<std::string>>> listings_;
  std::string out_;
  std::string in_;
  std::size_t in_pos_ = 0;
  bool in_end_ = false;
};

// Makes the process safe for a run, before anything else: a write to a pipe
// whose reader has gone, or past the file size limit, fails with an error
// instead of killing the process; and a standard descriptor (0, 1, 2) that
// is closed is opened on the null device in a mode that makes its use fail
// as a closed one would, so that no file the run opens can take its number.
// On Windows, where no file takes a standard handle, a drive without its
// medium and the like fail with an error instead of asking in a dialog box.
void prepare_process();

// The directory of the running program's own file, ending in a separator, or
// "" when the system cannot tell; `argv0` is the name the program was started by.
std::string program_directory(const char *argv0);

// Closes a file left open by a run that ended early; no one is left to be
// told of a failure.
void release_file(int fd);

// `size` bytes of fresh memory that the system hands out cleared and maps
// page by page as it is first touched, for the large tables of a run; nullptr
// when the system has none.
void *cleared_pages(std::size_t size);
// Gives back memory that cleared_pages handed out.
void release_pages(void *pages, std::size_t size);

// From now on a keyboard break (Ctrl-C) ends the process at once with exit
// status 255 and no message, unless the process was started to ignore it.
void catch_keyboard_break();

} // namespace chain65
