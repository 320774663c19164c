/*
 * Routes a run's file operations to files held in memory or to the system's disk functions, and
 * buffers console text in both directions. An open hands out a descriptor; reads, writes and
 * closes look it up among the memory descriptors first and fall through to the disk when it is not
 * there. Disk outputs written beside their target are settled at close, or by the destructor if
 * left open. The table of temporary paths is static, outside the host object, so that a signal
 * handler can reach it.
 */
#include "host/host.h"

#include <algorithm>
#include <csignal>
#include <cstring>

#include "host/pending_files.h"

namespace chain65 {

namespace {

constexpr std::size_t console_chunk = 1 << 16;

// Fixed storage, so that a signal handler can walk the table without allocating or touching a
// std::string.
struct PendingFile {
  volatile std::sig_atomic_t used;
  char path[1024];
};
PendingFile pending_files[4];

} // namespace

void hold_pending_file(const std::string &path) {
  for (PendingFile &p : pending_files) {
    // The strict comparison leaves room for the ending zero: 1023 bytes fit, 1024 do not. A path
    // that is too long, or that finds all slots taken, is not recorded, and a break then leaves
    // its file behind.
    if (!p.used && path.size() < sizeof p.path) {
      std::memcpy(p.path, path.c_str(), path.size() + 1);
      // Raised after the copy: with the flag set first, a handler could read a half-written path.
      p.used = 1;
      return;
    }
  }
}

void drop_pending_file(const std::string &path) {
  for (PendingFile &p : pending_files)
    if (p.used && path == p.path)
      p.used = 0;
}

// Runs inside the break handler, so `remove` must itself be fit for a signal handler, as unlink
// is.
void remove_pending_files(void (*remove)(const char *path)) {
  for (PendingFile &p : pending_files)
    if (p.used)
      remove(p.path);
}

Host::Host(Console &console, std::string directory, CloseCall close_call, MemoryFiles *memory)
    : console_(console), directory_(std::move(directory)), close_call_(close_call),
      memory_(memory) {
  out_.reserve(console_chunk);
}

Host::~Host() {
  // Outputs a run that ended early left open: their descriptors are closed
  // by now, or go with the process.
  for (const Replacement &r : replacements_)
    settle(r);
}

int Host::settle_output(int fd) {
  const auto r = std::find_if(replacements_.begin(), replacements_.end(),
                              [fd](const Replacement &e) { return e.fd == fd; });
  if (r == replacements_.end())
    return 0;
  // Copied because the erase invalidates `r`; erased before settling so that the destructor does
  // not settle it a second time.
  const Replacement done = *r;
  replacements_.erase(r);
  return settle(done);
}

bool Host::console_write(std::string_view text) {
  out_.append(text);
  // Text stays buffered below 65536 bytes: with 65530 held, 5 more wait and 6 more trigger the
  // flush.
  return out_.size() < console_chunk || console_flush();
}

bool Host::console_flush() {
  if (out_.empty())
    return true;
  bool ok = console_.write(out_.data(), out_.size());
  // Emptied even when the write failed, so a later flush does not send the same text twice.
  out_.clear();
  return ok;
}

// Does not consume the byte; console_advance does. The unsigned casts keep a byte 0xFF at 255,
// apart from the negative results.
int Host::console_peek() {
  if (in_pos_ < in_.size())
    return static_cast<unsigned char>(in_[in_pos_]);
  if (in_end_)
    return -1;
  if (!console_flush())
    return -3;
  in_.resize(4096);
  long n = console_.read(in_.data(), in_.size());
  if (n < 0) {
    // The resize filled the buffer with zeros; left there, they would be taken for input by the
    // next call. A later peek tries the read again.
    in_.clear();
    in_pos_ = 0;
    return -2;
  }
  in_.resize(static_cast<std::size_t>(n));
  in_pos_ = 0;
  if (n == 0) {
    // The end is remembered, so the console is not read again after it.
    in_end_ = true;
    return -1;
  }
  return static_cast<unsigned char>(in_[0]);
}

void Host::opened(int fd, FileId id) {
  opened(OpenedFile{fd, {id}});
}

void Host::opened(const OpenedFile &file) {
  closing(file.fd); // a number the system hands out again is a new file
  opened_.push_back(file);
}

void Host::closing(int fd) {
  std::erase_if(opened_, [fd](const OpenedFile &file) { return file.fd == fd; });
}

Host::OpenedFile *Host::opened_file(int fd) const {
  const auto file = std::find_if(opened_.begin(), opened_.end(),
                                 [fd](const OpenedFile &f) { return f.fd == fd; });
  return file == opened_.end() ? nullptr : &*file;
}

FileId Host::file_id(int fd) const {
  if (const MemoryOpen *m = memory_open(fd); m != nullptr)
    return memory_id(m->index, m->output);
  OpenedFile *file = opened_file(fd);
  if (file == nullptr)
    return system_file_id(fd);
  // A failed query leaves the id unknown, and the next call asks again.
  if (!file->status.id.known)
    file->status.id = system_file_id(fd);
  return file->status.id;
}

bool Host::same_file(std::string_view x, std::string_view y) const {
  return same_file(x, file_id(x), y, file_id(y));
}

bool Host::same_file(std::string_view x, const FileId &a, std::string_view y,
                     const FileId &b) const {
  // `known` takes part in the comparison, so an existing file never equals a missing one. Places
  // are compared only when neither exists.
  if (a.known || b.known)
    return a == b;
  return place_of(x) == place_of(y);
}

namespace {

char folded(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The paths are one but for the letter case of what follows the last separator.
bool same_but_last_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  const std::size_t last = a.find_last_of("/\\");
  const std::size_t cut = last == std::string_view::npos ? 0 : last + 1;
  if (a.substr(0, cut) != b.substr(0, cut))
    return false;
  for (std::size_t i = cut; i < a.size(); ++i)
    if (folded(a[i]) != folded(b[i]))
      return false;
  return true;
}

} // namespace

long Host::memory_file(std::string_view name) const {
  if (memory_ == nullptr || memory_->files.empty())
    return -1;
  const std::string path = path_of(name);
  long found = -1;
  int matches = 0;
  for (std::size_t i = 0; i < memory_->files.size(); ++i) {
    const std::string &held = memory_->files[i].path;
    // An exact path wins even after names in another case have been counted.
    if (held == path)
      return static_cast<long>(i);
    if (same_but_last_case(held, path)) {
      found = static_cast<long>(i);
      ++matches;
    }
  }
  // As on disk: a name found under another case only when it is the one.
  return matches == 1 ? found : -1;
}

Host::MemoryOpen *Host::memory_open(int fd) {
  for (MemoryOpen &m : memory_opened_)
    if (m.fd == fd)
      return &m;
  return nullptr;
}

const Host::MemoryOpen *Host::memory_open(int fd) const {
  for (const MemoryOpen &m : memory_opened_)
    if (m.fd == fd)
      return &m;
  return nullptr;
}

FileId Host::memory_id(std::size_t index, bool output) {
  // Bit 32 keeps outputs apart from inputs: input 3 has inode 3, output 3 has 4294967299.
  return {~0ULL, (output ? 1ULL << 32 : 0) + index, true};
}

int Host::open_for_reading(std::string_view name, int &fd) {
  if (const long index = memory_file(name); index >= 0) {
    // Numbers only count up, so a closed memory descriptor is not handed out again by this host.
    fd = next_memory_fd_++;
    memory_opened_.push_back({fd, static_cast<std::size_t>(index), false});
    read_.push_back(memory_id(static_cast<std::size_t>(index), false));
    return 0;
  }
  if (memory_ != nullptr && !disk_regular(name)) {
    fd = -1;
    return failure::access_denied;
  }
  return disk_open_for_reading(name, fd);
}

// Out of line: it runs once a window of a source, and inlined into the line
// loop (which the program flattens) its memory files' branch cost that loop
// registers on every line.
[[gnu::noinline]] int Host::read_some(int fd, char *to, std::size_t n, std::size_t &got) {
  MemoryOpen *m = memory_open(fd);
  if (m == nullptr)
    return disk_read_some(fd, to, n, got);
  const std::string &bytes = memory_->files[m->index].bytes;
  // The inner min keeps the subtraction from wrapping. With 10 bytes, pos 8 and n 4, got is 2; the
  // next call gives 0.
  got = std::min(n, bytes.size() - std::min(m->pos, bytes.size()));
  std::copy_n(bytes.data() + m->pos, got, to);
  m->pos += got;
  return 0;
}

int Host::create_for_writing(std::string_view name, int &fd) {
  if (memory_ == nullptr || !memory_->keep_outputs)
    return disk_create_for_writing(name, fd);
  memory_->outputs.push_back({std::string(name), {}});
  fd = next_memory_fd_++;
  // An index is kept, not a pointer, since a later push_back may move the outputs.
  memory_opened_.push_back({fd, memory_->outputs.size() - 1, true});
  return 0;
}

int Host::write_all(int fd, std::string_view bytes) {
  MemoryOpen *m = memory_open(fd);
  if (m == nullptr)
    return disk_write_all(fd, bytes);
  if (!m->output)
    return failure::access_denied;
  memory_->outputs[m->index].bytes.append(bytes);
  return 0;
}

int Host::close_file(int fd) {
  if (memory_open(fd) == nullptr)
    return disk_close_file(fd);
  // Only the descriptor goes; the bytes stay in memory_ for the owner to collect after the run.
  std::erase_if(memory_opened_, [fd](const MemoryOpen &m) { return m.fd == fd; });
  return 0;
}

bool Host::first_reading_as_source(int fd) {
  const MemoryOpen *m = memory_open(fd);
  if (m == nullptr)
    return disk_first_reading_as_source(fd);
  // The change times stay zero, so reopening the same memory file gives an equal entry and returns
  // false.
  const SourceRead id{memory_id(m->index, m->output)};
  if (std::find(sources_.begin(), sources_.end(), id) != sources_.end())
    return false;
  sources_.push_back(id);
  return true;
}

FileId Host::file_id(std::string_view name) const {
  if (const long index = memory_file(name); index >= 0)
    return memory_id(static_cast<std::size_t>(index), false);
  if (memory_ != nullptr && memory_->keep_outputs) {
    // An output of this run: the last one created under the name.
    for (std::size_t i = memory_->outputs.size(); i-- > 0;)
      if (memory_->outputs[i].name == name)
        return memory_id(i, true);
  }
  return disk_file_id(name);
}

// For "inc/main.asm" held as "/work/inc/MAIN.ASM" the result is "inc/MAIN.ASM".
std::string Host::name_as_found(std::string_view name) const {
  const long index = memory_file(name);
  if (index < 0)
    return disk_name_as_found(name);
  // The directory part as written, the last part as held.
  const std::string &held = memory_->files[static_cast<std::size_t>(index)].path;
  const std::size_t slash = name.find_last_of("/\\");
  std::string found(slash == std::string_view::npos ? std::string_view()
                                                    : name.substr(0, slash + 1));
  const std::size_t last = held.find_last_of("/\\");
  return found.append(last == std::string::npos ? held : held.substr(last + 1));
}

long StringConsole::read(char *buffer, std::size_t n) {
  // pos_ never passes the input's size, so the subtraction cannot wrap; at the end the count stays
  // 0.
  std::size_t count = std::min(n, input_.size() - pos_);
  std::copy_n(input_.data() + pos_, count, buffer);
  pos_ += count;
  return static_cast<long>(count);
}

bool StringConsole::write(const char *buffer, std::size_t n) {
  output_.append(buffer, n);
  return true;
}

} // namespace chain65
