/*
 * Supports the fuzz targets with a directory to run in, a console that throws when its output
 * would pass a budget, and checks to make after a run. The path of the directory is made on the
 * first call of scratch_directory() and kept for the life of the process; the functions that
 * write, read and clear files build their paths on it. A check that fails ends in
 * property_failed(), whose abort() makes libFuzzer report the input as a crash.
 */
#include "fuzz_common.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace chain65_fuzz {

bool BudgetConsole::write(const char *buffer, std::size_t n) {
  // Tested before the base class sees the piece, so a refused write adds nothing; output of
  // exactly budget_ bytes still passes.
  if (output().size() + n > budget_)
    throw ConsoleBudgetExceeded{};
  return StringConsole::write(buffer, n);
}

namespace {

std::string make_scratch_directory() {
  std::string base;
  // A variable set to nothing counts as unset: an empty base would put the directory at the root.
  if (const char *s = std::getenv("CHAIN65_FUZZ_SCRATCH"); s != nullptr && *s != '\0') {
    base = s;
  } else if (::access("/dev/shm", W_OK) == 0) {
    base = "/dev/shm";
  } else if (const char *t = std::getenv("TMPDIR"); t != nullptr && *t != '\0') {
    base = t;
  } else {
    base = "/tmp";
  }
  // mkdtemp() overwrites the six X in place, so it needs a writable string; the unique name keeps
  // parallel fuzz processes apart.
  std::string templ = base + "/chain65-fuzz-XXXXXX";
  if (::mkdtemp(templ.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return templ;
}

void remove_scratch_directory() {
  // rmdir() takes only an empty directory, so the files go first.
  clear_scratch_directory();
  ::rmdir(scratch_directory().c_str());
}

} // namespace

const std::string &scratch_directory() {
  static const std::string dir = [] {
    std::string d = make_scratch_directory();
    return d;
  }();
  // Registered after dir is built: exit handlers and destructors run in reverse order, so the
  // handler still finds dir alive.
  static const bool registered = [] {
    std::atexit(remove_scratch_directory);
    return true;
  }();
  (void)registered;
  return dir;
}

void clear_scratch_directory() {
  const std::string &dir = scratch_directory();
  DIR *d = ::opendir(dir.c_str());
  if (d == nullptr)
    return;
  while (dirent *e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
      continue;
    std::string path = dir + "/" + e->d_name;
    ::unlink(path.c_str());
  }
  ::closedir(d);
}

// Failure aborts instead of returning, since a run on a missing or half-written input would test
// something else.
void write_file(const std::string &name, std::string_view content) {
  std::string path = scratch_directory() + "/" + name;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    std::abort();
  }
  // write() may take fewer bytes than asked; the view shrinks by what was taken. Empty content
  // still leaves an empty file.
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n <= 0) {
      std::perror(path.c_str());
      std::abort();
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

bool read_file(const std::string &name, std::string &content) {
  // Emptied first, so that a failed open leaves nothing of an earlier file in content.
  content.clear();
  std::string path = scratch_directory() + "/" + name;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  char buffer[1 << 14];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0)
      break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

void property_failed(const char *what, const std::string &detail) {
  std::fprintf(stderr, "==chain65-fuzz== property failed: %s\n%s\n", what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

bool appends_a_path(std::string_view text) {
  static constexpr std::string_view word = "APPEND";
  // Matches inside longer words too, so it refuses rather too much: "append x/y" and "XAPPENDED
  // x/y" both count, "APPEND B" with a slash on the next line does not.
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < word.size() && match; ++k) {
      char c = text[i + k];
      if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 32);
      match = c == word[k];
    }
    if (!match)
      continue;
    for (std::size_t j = i + word.size(); j < text.size(); ++j) {
      char c = text[j];
      if (c == '\r' || c == '\n')
        break;
      if (c == '/')
        return true;
    }
  }
  return false;
}

void check_summary(int status, const std::string &output, const std::string &object_name) {
  if (status != 0)
    return;
  static constexpr std::string_view head = "\r\nSuccessfully wrote ";
  static constexpr std::string_view tail = " bytes of object code.\r\n";
  std::string_view out(output);
  if (out.size() < tail.size() || out.substr(out.size() - tail.size()) != tail)
    property_failed("a normal run ends with the summary line",
                    output.substr(output.size() > 400 ? output.size() - 400 : 0));
  // What stands between the last head and the tail is the number: "\r\nSuccessfully wrote 12 bytes
  // of object code.\r\n" leaves "12". Searching from the back passes over the same words earlier
  // in the output.
  std::string_view before = out.substr(0, out.size() - tail.size());
  std::size_t at = before.rfind(head);
  if (at == std::string_view::npos)
    property_failed("a normal run ends with the summary line", std::string(before));
  std::string_view digits = before.substr(at + head.size());
  long reported = std::strtol(std::string(digits).c_str(), nullptr, 10);
  std::string object;
  if (!read_file(object_name, object))
    property_failed("a normal run leaves its object file", object_name);
  if (reported < 0 || static_cast<std::size_t>(reported) != object.size())
    property_failed("the summary gives the size of the object file",
                    "reported " + std::string(digits) + ", file holds " +
                        std::to_string(object.size()));
  if (object.size() > 22272)
    property_failed("the object image holds at most 22272 bytes", std::to_string(object.size()));
}

// The descriptor that opendir() itself holds is counted too; callers compare two counts, so it
// cancels out. Without /proc both counts are 0 and the comparison passes.
int count_open_files() {
  DIR *d = ::opendir("/proc/self/fd");
  if (d == nullptr)
    return 0;
  int n = 0;
  while (dirent *e = ::readdir(d))
    if (e->d_name[0] != '.')
      ++n;
  ::closedir(d);
  return n;
}

void show_run(int status, bool bounded, const std::string &output) {
  static const bool show = std::getenv("CHAIN65_FUZZ_SHOW") != nullptr;
  if (!show)
    return;
  if (bounded)
    std::fprintf(stderr, "==chain65-fuzz== run ended by the console budget\n");
  else
    std::fprintf(stderr, "==chain65-fuzz== status %d\n", status);
  // Written by length, as the output may hold zero bytes.
  std::fwrite(output.data(), 1, output.size(), stderr);
  std::fprintf(stderr, "==chain65-fuzz== end of console output\n");
}

} // namespace chain65_fuzz
