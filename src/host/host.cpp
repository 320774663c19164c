#include "host/host.h"

#include <algorithm>
#include <csignal>
#include <cstring>

#include "host/pending_files.h"

namespace chain65 {

namespace {

constexpr std::size_t console_chunk = 1 << 16;

struct PendingFile {
  volatile std::sig_atomic_t used;
  char path[1024];
};
PendingFile pending_files[4];

} // namespace

void hold_pending_file(const std::string &path) {
  for (PendingFile &p : pending_files) {
    if (!p.used && path.size() < sizeof p.path) {
      std::memcpy(p.path, path.c_str(), path.size() + 1);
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

void remove_pending_files(void (*remove)(const char *path)) {
  for (PendingFile &p : pending_files)
    if (p.used)
      remove(p.path);
}

Host::Host(Console &console, std::string directory, CloseCall close_call)
    : console_(console), directory_(std::move(directory)), close_call_(close_call) {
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
  const Replacement done = *r;
  replacements_.erase(r);
  return settle(done);
}

bool Host::console_write(std::string_view text) {
  out_.append(text);
  return out_.size() < console_chunk || console_flush();
}

bool Host::console_flush() {
  if (out_.empty())
    return true;
  bool ok = console_.write(out_.data(), out_.size());
  out_.clear();
  return ok;
}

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
    in_.clear();
    in_pos_ = 0;
    return -2;
  }
  in_.resize(static_cast<std::size_t>(n));
  in_pos_ = 0;
  if (n == 0) {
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
  OpenedFile *file = opened_file(fd);
  if (file == nullptr)
    return system_file_id(fd);
  if (!file->status.id.known)
    file->status.id = system_file_id(fd);
  return file->status.id;
}

bool Host::same_file(std::string_view x, std::string_view y) const {
  return same_file(x, file_id(x), y, file_id(y));
}

bool Host::same_file(std::string_view x, const FileId &a, std::string_view y,
                     const FileId &b) const {
  if (a.known || b.known)
    return a == b;
  return place_of(x) == place_of(y);
}

long StringConsole::read(char *buffer, std::size_t n) {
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
