// The host layer on a POSIX system: names are case-sensitive, so a name that
// is not found as given is looked for among the directory's names ignoring
// case; files are told apart by device and inode.
#include "host/host.h"

#include "base/short_string.h"
#include "host/pending_files.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace chain65 {

namespace {

// After EINTR, EAGAIN or EWOULDBLOCK the operation is tried again: a
// non-blocking descriptor is waited for until it is ready. False for every
// other error, which is a failure.
bool try_again(int fd, short events) {
  if (errno == EINTR)
    return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK)
    return false;
  pollfd p{fd, events, 0};
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
  return true;
}

int failure_of(int error, bool writing) {
  switch (error) {
  case ENOENT:
    return failure::file_not_found;
  case ENOTDIR:
  case ENAMETOOLONG:
  case ELOOP:
    return failure::path_not_found;
  case EMFILE:
  case ENFILE:
    return failure::too_many_open_files;
  case EACCES:
  case EPERM:
  case EISDIR:
  case ETXTBSY:
    return failure::access_denied;
  case ENOSPC:
  case EDQUOT:
  case EFBIG: // past the file size limit
  case EPIPE: // a pipe whose reader has gone
    return writing ? failure::disk_full : failure::general_failure;
  case EROFS:
    return failure::write_protected;
  case ENXIO:
  case ENODEV:
    return failure::drive_not_ready;
  default:
    return failure::general_failure;
  }
}

// A keyboard break ends the run at once, with no message.
extern "C" void on_break(int) {
  remove_pending_files([](const char *path) { ::unlink(path); });
  _exit(interrupted_status);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper_char(a[i]) != upper_char(b[i]))
      return false;
  return true;
}

// A path cut after its last '/': the directory, up to and with that '/'
// ("" when there is none), and the final component.
struct PathParts {
  std::string dir;
  std::string base;
};
PathParts split_path(const std::string &path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

} // namespace

std::string Host::path_of(std::string_view name) const {
  if (directory_.empty() || (!name.empty() && name.front() == '/'))
    return std::string(name);
  std::string path = directory_;
  if (path.back() != '/')
    path += '/';
  path.append(name);
  return path;
}

// MS-DOS names ignore case: the one entry of the directory whose name equals
// the last component ignoring case, or "" when there is none or more than one.
std::string Host::find_ignoring_case(const std::string &path) const {
  const auto [dir, base] = split_path(path);
  const std::vector<std::string> *entries = directory_entries(dir.empty() ? "." : dir);
  if (entries == nullptr)
    return {};
  const std::string *found = nullptr;
  int matches = 0;
  for (const std::string &entry : *entries) {
    if (equal_ignoring_case(entry, base)) {
      ++matches;
      found = &entry;
    }
  }
  if (matches != 1)
    return {};
  return dir + *found;
}

// The names in a directory, read once: a chain of APPENDs looks in the same
// directory again and again, and the run itself creates files only before.
const std::vector<std::string> *Host::directory_entries(const std::string &dir) const {
  for (const auto &[name, entries] : listings_)
    if (name == dir)
      return &entries;
  DIR *d = opendir(dir.c_str());
  if (d == nullptr)
    return nullptr;
  std::vector<std::string> entries;
  while (dirent *e = readdir(d))
    entries.emplace_back(e->d_name);
  closedir(d);
  listings_.emplace_back(dir, std::move(entries));
  return &listings_.back().second;
}

namespace {

FileId id_of(const struct stat &st) {
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
          true};
}

} // namespace

int Host::disk_open_for_reading(std::string_view name, int &fd) {
  std::string path = path_of(name);
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    std::string other = find_ignoring_case(path);
    if (!other.empty())
      fd = ::open(other.c_str(), O_RDONLY | O_CLOEXEC);
    else
      errno = ENOENT;
  }
  if (fd < 0) {
    int error = errno;
    if (error == ENOENT) {
      std::size_t slash = path.rfind('/');
      struct stat st;
      if (slash != std::string::npos && slash > 0 &&
          ::stat(path.substr(0, slash).c_str(), &st) != 0)
        return failure::path_not_found;
    }
    return failure_of(error, false);
  }
  struct stat st;
  const bool known = ::fstat(fd, &st) == 0;
  if (known && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return failure::access_denied;
  }
  if (known)
    read_.push_back(id_of(st));
  if (known)
    opened(OpenedFile{fd,
                      {id_of(st), static_cast<long long>(st.st_ctim.tv_sec),
                       static_cast<long>(st.st_ctim.tv_nsec)},
                      true});
  else
    opened(fd);
  return 0;
}

int Host::disk_read_some(int fd, char *to, std::size_t n, std::size_t &got) {
  for (;;) {
    ssize_t count = ::read(fd, to, n);
    if (count >= 0) {
      got = static_cast<std::size_t>(count);
      return 0;
    }
    if (!try_again(fd, POLLIN))
      return failure_of(errno, false);
  }
}

int Host::disk_create_for_writing(std::string_view name, int &fd) {
  listings_.clear(); // the new file belongs in them
  std::string path = path_of(name);
  if (int code = create_beside(path, fd); code >= 0)
    return code;
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    int error = errno;
    if (error == ENOENT)
      return failure::path_not_found;
    return failure_of(error, true);
  }
  opened(fd);
  return 0;
}

int Host::create_beside(const std::string &target, int &fd) {
  // Only a plain file of the run's own user is replaced: a device, a pipe,
  // a link or a file of another user's is written where it is, as it is.
  struct stat was;
  if (::lstat(target.c_str(), &was) != 0 || !S_ISREG(was.st_mode) || was.st_nlink != 1 ||
      was.st_uid != ::geteuid())
    return -1;
  // Opened as it is, without emptying it, for the failure the run would meet.
  const int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (probe < 0)
    return failure_of(errno, true);
  ::close(probe);
  std::string temp;
  fd = -1;
  for (int n = 0; n < 100 && fd < 0; ++n) {
    temp = target + ".chain65-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST)
      return -1;
  }
  if (fd < 0)
    return -1;
  hold_pending_file(temp);
  ::fchmod(fd, was.st_mode & 07777);
  opened(fd, id_of(was));
  replacements_.push_back({fd, temp, target, id_of(was)});
  return 0;
}

int Host::settle(const Replacement &r) {
  drop_pending_file(r.temp);
  if (std::find(read_.begin(), read_.end(), r.target_id) != read_.end()) {
    ::unlink(r.temp.c_str());
    return 0;
  }
  if (::rename(r.temp.c_str(), r.target.c_str()) != 0) {
    const int error = errno;
    ::unlink(r.temp.c_str());
    return failure_of(error, true);
  }
  return 0;
}

int Host::disk_write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (try_again(fd, POLLOUT))
        continue;
      return failure_of(errno, true);
    }
    if (n == 0)
      return failure::disk_full;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int Host::disk_close_file(int fd) {
  closing(fd);
  const int closed = close_call_ != nullptr ? close_call_(fd) : ::close(fd);
  const int code = closed != 0 && errno != EINTR ? failure_of(errno, true) : 0;
  const int settled = settle_output(fd);
  return code != 0 ? code : settled;
}

bool Host::disk_first_reading_as_source(int fd) {
  SourceRead id;
  if (const OpenedFile *file = opened_file(fd); file != nullptr && file->changed_known) {
    id = file->status;
  } else {
    struct stat st;
    if (::fstat(fd, &st) != 0)
      return true;
    id = {id_of(st), static_cast<long long>(st.st_ctim.tv_sec),
          static_cast<long>(st.st_ctim.tv_nsec)};
  }
  if (std::find(sources_.begin(), sources_.end(), id) != sources_.end())
    return false;
  sources_.push_back(id);
  return true;
}

bool Host::disk_regular(std::string_view name) const {
  struct stat st;
  return ::stat(path_of(disk_name_as_found(name)).c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

FileId Host::system_file_id(int fd) const {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? id_of(st) : FileId{};
}

FileId Host::disk_file_id(std::string_view name) const {
  struct stat st;
  return ::stat(path_of(name).c_str(), &st) == 0 ? id_of(st) : FileId{};
}

// The directory's real path and the final component, with symbolic links in
// the final component followed, dangling ones too; a name whose directory
// does not exist stays as written.
std::string Host::place_of(std::string_view name) const {
  std::string path = path_of(name);
  for (int links = 0; links < 40; ++links) {
    const auto [dir, base] = split_path(path);
    char resolved[PATH_MAX];
    if (::realpath(dir.empty() ? "." : dir.c_str(), resolved) == nullptr)
      return path;
    std::string place = resolved;
    if (place.back() != '/')
      place += '/';
    const std::string folder = place;
    place += base;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(place.c_str(), target, sizeof target - 1);
    if (n <= 0)
      return place;
    path = target[0] == '/' ? std::string(target, static_cast<std::size_t>(n))
                            : folder + std::string(target, static_cast<std::size_t>(n));
  }
  return path;
}

namespace {

#ifndef __EMSCRIPTEN__
// The real path of an existing file, or "".
std::string real_path(const std::string &name) {
  char resolved[PATH_MAX];
  return ::realpath(name.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// The program started by a bare name: the first directory of PATH that holds it.
std::string found_on_path(const char *name) {
  const char *path = std::getenv("PATH");
  for (std::string_view rest = path != nullptr ? path : ""; !rest.empty();) {
    std::size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0)
      return real_path(candidate);
  }
  return {};
}
#endif

} // namespace

void *cleared_pages(std::size_t size) {
#ifdef __EMSCRIPTEN__
  return std::calloc(1, size); // the memory of WebAssembly is one growing array
#else
  void *pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages == MAP_FAILED ? nullptr : pages;
#endif
}

void release_pages(void *pages, std::size_t size) {
#ifdef __EMSCRIPTEN__
  (void)size;
  std::free(pages);
#else
  ::munmap(pages, size);
#endif
}

std::string program_directory(const char *argv0) {
#ifdef __EMSCRIPTEN__
  // Node.js runs the program as a script: its path is the script's.
  (void)argv0;
  char path[PATH_MAX];
  const int n = EM_ASM_INT(
      {
        try {
          var p = require('fs').realpathSync(process.argv[1]);
          stringToUTF8(p, $0, $1);
          return lengthBytesUTF8(p);
        } catch (e) {
          return -1;
        }
      },
      path, sizeof path);
  if (n <= 0 || n >= static_cast<int>(sizeof path))
    return {};
  return split_path(std::string(path, static_cast<std::size_t>(n))).dir;
#else
  char link[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", link, sizeof link - 1);
  if (n > 0)
    return split_path(std::string(link, static_cast<std::size_t>(n))).dir;
  if (argv0 == nullptr || *argv0 == '\0')
    return {};
  if (std::strchr(argv0, '/') != nullptr)
    return split_path(real_path(argv0)).dir;
  return split_path(found_on_path(argv0)).dir;
#endif
}

std::string Host::disk_name_as_found(std::string_view name) const {
  struct stat st;
  const std::string path = path_of(name);
  if (::stat(path.c_str(), &st) == 0)
    return std::string(name);
  const std::string other = find_ignoring_case(path);
  if (other.empty())
    return std::string(name);
  const std::size_t slash = name.rfind('/');
  std::string found(slash == std::string_view::npos ? std::string_view()
                                                    : name.substr(0, slash + 1));
  return found.append(other.substr(other.rfind('/') + 1));
}

long StandardConsole::read(char *buffer, std::size_t n) {
  for (;;) {
    ssize_t got = ::read(0, buffer, n);
    if (got < 0 && try_again(0, POLLIN))
      continue;
    return got < 0 ? -1 : static_cast<long>(got);
  }
}

namespace {

// Writes all n bytes to the descriptor; false when the system refused.
bool write_fully(int fd, const char *buffer, std::size_t n) {
  while (n > 0) {
    ssize_t put = ::write(fd, buffer, n);
    if (put < 0 && try_again(fd, POLLOUT))
      continue;
    if (put <= 0)
      return false;
    buffer += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

} // namespace

bool StandardConsole::write(const char *buffer, std::size_t n) {
  return write_fully(1, buffer, n);
}

void StandardConsole::write_error(const char *buffer, std::size_t n) {
  write_fully(2, buffer, n); // a failure leaves nowhere to tell of it
}

void prepare_process() {
  std::signal(SIGPIPE, SIG_IGN);
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    // Standard input write-only, the outputs read-only: any use fails.
    const int null = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

void release_file(int fd) {
  ::close(fd);
}

void catch_keyboard_break() {
  // A shell starts background commands with SIGINT ignored: keep it so.
  if (std::signal(SIGINT, on_break) == SIG_IGN)
    std::signal(SIGINT, SIG_IGN);
}

} // namespace chain65
