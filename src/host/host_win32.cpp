// The host layer on Windows: the file system ignores letter case itself, so
// names go to it as they are; files are told apart by volume serial number
// and file index. Files and the console are read and written through the
// Win32 calls, so no byte is ever translated; the descriptors the rest of the
// assembler holds are the C library's, in binary mode.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/short_string.h"
#include "host/host.h"
#include "host/pending_files.h"

namespace chain65 {

namespace {

// One call moves at most this many bytes: the counts are DWORDs.
constexpr DWORD call_limit = 1 << 30;

constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int failure_of(DWORD error, bool writing) {
  switch (error) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_INVALID_NAME:
    return failure::file_not_found;
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_DRIVE:
  case ERROR_BAD_PATHNAME:
  case ERROR_FILENAME_EXCED_RANGE:
  case ERROR_DIRECTORY:
  case ERROR_BAD_NETPATH:
  case ERROR_BAD_NET_NAME:
    return failure::path_not_found;
  case ERROR_TOO_MANY_OPEN_FILES:
    return failure::too_many_open_files;
  case ERROR_ACCESS_DENIED:
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
  case ERROR_NETWORK_ACCESS_DENIED:
    return failure::access_denied;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL:
  case ERROR_FILE_TOO_LARGE:
    return writing ? failure::disk_full : failure::general_failure;
  case ERROR_WRITE_PROTECT:
    return failure::write_protected;
  case ERROR_NOT_READY:
  case ERROR_NO_MEDIA_IN_DRIVE:
  case ERROR_DEV_NOT_EXIST:
    return failure::drive_not_ready;
  default:
    return failure::general_failure;
  }
}

HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Hands `h` to the C library as a binary descriptor.
int adopt(HANDLE h, int flags, int &fd) {
  fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    return failure::too_many_open_files;
  }
  return 0;
}

// Reads up to n bytes: the count, 0 at the end of the data, or -1 with the
// system's error in `error`.
long read_handle(HANDLE h, char *buffer, std::size_t n, DWORD &error) {
  for (;;) {
    DWORD got = 0;
    SetLastError(ERROR_SUCCESS);
    const BOOL ok = ReadFile(h, buffer, static_cast<DWORD>(std::min<std::size_t>(n, call_limit)),
                             &got, nullptr);
    if (ok && got > 0)
      return static_cast<long>(got);
    error = GetLastError();
    // A keyboard break cuts a console read short; its handler ends the
    // process, and a break the process ignores leaves the read to go on.
    if (error == ERROR_OPERATION_ABORTED)
      continue;
    // A line that starts with Ctrl-Z reads as nothing on a console, and a
    // pipe ends when its writer has gone.
    if (ok || error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
      return 0;
    return -1;
  }
}

// Writes all of `bytes`; 0 or the system's error.
DWORD write_every_byte(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD put = 0;
    const DWORD n = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), call_limit));
    if (!WriteFile(h, bytes.data(), n, &put, nullptr))
      return GetLastError();
    if (put == 0)
      return ERROR_DISK_FULL;
    bytes.remove_prefix(put);
  }
  return 0;
}

FileId id_of_handle(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info))
    return {};
  return {info.dwVolumeSerialNumber,
          (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, true};
}

// The identity of an existing file or folder, opened for no access at all.
FileId id_of_path(const std::string &path) {
  HANDLE h = CreateFileA(path.c_str(), 0, share_all, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return {};
  const FileId id = id_of_handle(h);
  CloseHandle(h);
  return id;
}

bool is_separator(char c) {
  return c == '\\' || c == '/';
}

// Ctrl-C and Ctrl-Break end the run at once, with no message.
BOOL WINAPI on_break(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
    return FALSE;
  remove_pending_files([](const char *path) { DeleteFileA(path); });
  TerminateProcess(GetCurrentProcess(), interrupted_status);
  return TRUE;
}

} // namespace

std::string Host::path_of(std::string_view name) const {
  const bool absolute =
      (!name.empty() && is_separator(name.front())) || (name.size() >= 2 && name[1] == ':');
  if (directory_.empty() || absolute)
    return std::string(name);
  std::string path = directory_;
  if (!is_separator(path.back()))
    path += '\\';
  path.append(name);
  return path;
}

int Host::disk_open_for_reading(std::string_view name, int &fd) {
  fd = -1;
  HANDLE h = CreateFileA(path_of(name).c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return failure_of(GetLastError(), false);
  const FileId id = id_of_handle(h);
  if (id.known)
    read_.push_back(id);
  const int code = adopt(h, _O_RDONLY, fd);
  if (code == 0)
    opened(fd, id);
  return code;
}

int Host::disk_read_some(int fd, char *to, std::size_t n, std::size_t &got) {
  DWORD error = 0;
  const long count = read_handle(handle_of(fd), to, n, error);
  if (count < 0)
    return failure_of(error, false);
  got = static_cast<std::size_t>(count);
  return 0;
}

int Host::disk_create_for_writing(std::string_view name, int &fd) {
  fd = -1;
  if (int code = create_beside(path_of(name), fd); code >= 0)
    return code;
  // Opened and then emptied, as O_TRUNC does, rather than created afresh:
  // an existing file keeps its attributes, and a hidden one is not refused.
  HANDLE h = CreateFileA(path_of(name).c_str(), GENERIC_WRITE, share_all, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return failure_of(GetLastError(), true);
  if (GetLastError() == ERROR_ALREADY_EXISTS && GetFileType(h) == FILE_TYPE_DISK &&
      !SetEndOfFile(h)) {
    const DWORD error = GetLastError();
    CloseHandle(h);
    return failure_of(error, true);
  }
  const int code = adopt(h, _O_WRONLY, fd);
  if (code == 0)
    opened(fd);
  return code;
}

int Host::create_beside(const std::string &target, int &fd) {
  // Only a plain file on a disk, with one name and not hidden, is replaced:
  // a device, a link or a file of several names is written where it is, as
  // it is; so is a file that cannot be opened for writing, which fails there.
  HANDLE probe = CreateFileA(target.c_str(), GENERIC_WRITE, share_all, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (probe == INVALID_HANDLE_VALUE)
    return -1;
  BY_HANDLE_FILE_INFORMATION info;
  const bool plain =
      GetFileType(probe) == FILE_TYPE_DISK && GetFileInformationByHandle(probe, &info) &&
      info.nNumberOfLinks == 1 &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_HIDDEN |
                                FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY)) == 0;
  const FileId id = plain ? id_of_handle(probe) : FileId{};
  CloseHandle(probe);
  if (!id.known)
    return -1;
  std::string temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int n = 0; n < 100 && h == INVALID_HANDLE_VALUE; ++n) {
    temp = target + ".chain65-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(n);
    h = CreateFileA(temp.c_str(), GENERIC_WRITE, share_all, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      return -1;
  }
  if (h == INVALID_HANDLE_VALUE)
    return -1;
  if (adopt(h, _O_WRONLY, fd) != 0) {
    DeleteFileA(temp.c_str());
    return -1;
  }
  hold_pending_file(temp);
  opened(fd, id);
  replacements_.push_back({fd, temp, target, id});
  return 0;
}

int Host::settle(const Replacement &r) {
  drop_pending_file(r.temp);
  if (std::find(read_.begin(), read_.end(), r.target_id) != read_.end()) {
    DeleteFileA(r.temp.c_str());
    return 0;
  }
  if (!MoveFileExA(r.temp.c_str(), r.target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    const DWORD error = GetLastError();
    DeleteFileA(r.temp.c_str());
    return failure_of(error, true);
  }
  return 0;
}

int Host::disk_write_all(int fd, std::string_view bytes) {
  const DWORD error = write_every_byte(handle_of(fd), bytes);
  return error == 0 ? 0 : failure_of(error, true);
}

int Host::disk_close_file(int fd) {
  closing(fd);
  // The C library leaves the system's error in _doserrno; a stand-in that
  // leaves none fails as a general failure.
  _doserrno = 0;
  const int closed = close_call_ != nullptr ? close_call_(fd) : _close(fd);
  const int code = closed != 0 ? failure_of(static_cast<DWORD>(_doserrno), true) : 0;
  const int settled = settle_output(fd);
  return code != 0 ? code : settled;
}

bool Host::disk_first_reading_as_source(int fd) {
  HANDLE h = handle_of(fd);
  const FileId file = id_of_handle(h);
  if (!file.known)
    return true;
  // The change time tells a new file from a deleted one whose index it reuses.
  FILE_BASIC_INFO basic{};
  GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic);
  const long long ticks = basic.ChangeTime.QuadPart; // 100 ns each
  const SourceRead id{file, ticks / 10'000'000, static_cast<long>(ticks % 10'000'000 * 100)};
  if (std::find(sources_.begin(), sources_.end(), id) != sources_.end())
    return false;
  sources_.push_back(id);
  return true;
}

bool Host::disk_regular(std::string_view name) const {
  const DWORD attributes = GetFileAttributesA(path_of(name).c_str());
  return attributes == INVALID_FILE_ATTRIBUTES ||
         (attributes & (FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

FileId Host::system_file_id(int fd) const {
  return id_of_handle(handle_of(fd));
}

FileId Host::disk_file_id(std::string_view name) const {
  return id_of_path(path_of(name));
}

// The folder by its identity, so that two spellings of one folder meet, and
// the last component as Windows resolves it (trailing dots and blanks gone)
// in upper case, as Windows compares names; the full path in upper case
// when the folder does not exist.
std::string Host::place_of(std::string_view name) const {
  const std::string path = path_of(name);
  char full[MAX_PATH + 1];
  char *last = nullptr;
  const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, &last);
  if (n == 0 || n >= sizeof full)
    return path;
  std::string place(full, n);
  for (char &c : place)
    c = upper_char(c);
  if (last == nullptr)
    return place;
  const std::size_t base = static_cast<std::size_t>(last - full);
  const FileId folder = id_of_path(std::string(full, base));
  if (!folder.known)
    return place;
  return std::to_string(folder.device) + ":" + std::to_string(folder.inode) + "\\" +
         place.substr(base);
}

std::string Host::disk_name_as_found(std::string_view name) const {
  // The last component as the file system spells it; a name with wildcard
  // characters names no one file.
  if (name.find_first_of("*?") != std::string_view::npos)
    return std::string(name);
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(path_of(name).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE)
    return std::string(name);
  FindClose(h);
  const std::size_t separator = name.find_last_of("\\/:");
  std::string as_found(separator == std::string_view::npos ? std::string_view()
                                                           : name.substr(0, separator + 1));
  return as_found.append(found.cFileName);
}

long StandardConsole::read(char *buffer, std::size_t n) {
  DWORD error = 0;
  return read_handle(GetStdHandle(STD_INPUT_HANDLE), buffer, n, error);
}

bool StandardConsole::write(const char *buffer, std::size_t n) {
  return write_every_byte(GetStdHandle(STD_OUTPUT_HANDLE), {buffer, n}) == 0;
}

void StandardConsole::write_error(const char *buffer, std::size_t n) {
  write_every_byte(GetStdHandle(STD_ERROR_HANDLE), {buffer, n}); // else nowhere left to tell
}

void prepare_process() {
  // A drive without its medium and the like fail with the system's error,
  // which the run reports, instead of asking in a dialog box.
  SetErrorMode(SEM_FAILCRITICALERRORS);
}

void *cleared_pages(std::size_t size) {
  return ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void release_pages(void *pages, std::size_t) {
  ::VirtualFree(pages, 0, MEM_RELEASE);
}

std::string program_directory(const char *) {
  // The module's own path, whatever name started it; a path too long for
  // the buffer tells nothing.
  char path[MAX_PATH + 1];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  if (n == 0 || n >= sizeof path)
    return {};
  const std::string_view whole(path, n);
  const std::size_t separator = whole.find_last_of("\\/");
  return separator == std::string_view::npos ? std::string()
                                             : std::string(whole.substr(0, separator + 1));
}

void release_file(int fd) {
  _close(fd);
}

void catch_keyboard_break() {
  // A process started to ignore Ctrl-C never sees this handler called.
  SetConsoleCtrlHandler(on_break, TRUE);
}

} // namespace chain65
