/*
 * Text moves between the assembler and its files or the console: disk input through a window that
 * slides along the file, disk output through a buffer handed over in chunks, the console through
 * the host directly. A TextFile is bound to a name, opened or created, used, then closed; opening
 * one still open closes it first. Disk data enters the window in refill_window alone, which marks
 * the end at a Ctrl-Z or at the end of the data, so readers meet one kind of end. Failures not
 * returned as a code go to io_stop, which throws, so a function puts its file in order before
 * calling it.
 */
#include "host/text_file.h"

#include <cstring>

#include "base/numeric_text.h"
#include "base/run_end.h"
#include "base/text_scan.h"
#include "base/uncleared_bytes.h"

namespace chain65 {

namespace {

constexpr int end_of_text = -1;
constexpr std::size_t disk_buffer = 1 << 16;

std::string hex4(std::uint32_t v) {
  return std::string(hex_pair(static_cast<std::uint8_t>(v >> 8)), 2) +
         std::string(hex_pair(static_cast<std::uint8_t>(v)), 2);
}

// The next character of a file being read, or end_of_text at Ctrl-Z or at
// the end of the data; neither is ever consumed.
int peek(Host &host, TextFile &file, IoPlace place) {
  // The console's own -1 passes through as end_of_text, while -2 and -3 are failures, the latter
  // reported at console_output whatever place the caller gave.
  int c;
  if (file.is_console()) {
    c = host.console_peek();
    if (c == -2)
      io_stop(host, failure::general_failure, place);
    if (c == -3)
      io_stop(host, failure::disk_full, IoPlace::console_output);
  } else {
    // Without the cast a byte 0xFF would read as -1 where char is signed, and so as the end of the
    // text.
    c = fill_window(host, file, 1, place) > 0 ? static_cast<unsigned char>(*file.input.next())
                                              : end_of_text;
  }
  return c == ctrl_z ? end_of_text : c;
}

// Call only after peek has returned a character: on a disk file the position moves on unchecked.
void advance(Host &host, TextFile &file) {
  if (file.is_console())
    host.console_advance();
  else
    ++file.input.pos;
}

void flush_buffer(Host &host, TextFile &file) {
  if (file.buffered.empty())
    return;
  int code = host.write_all(file.fd, file.buffered.view());
  // Cleared before the code is looked at, since io_stop throws and keep_written would otherwise
  // send the same text again.
  file.buffered.clear();
  if (code != 0)
    io_stop(host, code, file.write_place, file.name);
}

} // namespace

void pass_line_end_slowly(Host &host, TextFile &file, IoPlace place) {
  ReadWindow &in = file.input;
  for (;;) {
    const std::size_t left = fill_window(host, file, 2, place);
    if (left == 0)
      return;
    const std::size_t n = find_line_stop(in.next(), left);
    in.pos += n;
    // With no stop found, n equals left: the whole window is consumed and the next round refills
    // it.
    if (n < left)
      break;
  }
  const char stop = *in.next();
  if (stop == ctrl_z)
    return;
  ++in.pos;
  // The CR may be the last byte held, as when "ab\r" ends the window and "\n" comes with the next
  // read, so the window is filled again before looking for the LF.
  if (stop == '\r' && fill_window(host, file, 1, place) > 0 && *in.next() == '\n')
    ++in.pos;
}

TextFile::~TextFile() {
  // release_file reports no failure, so nothing is thrown here while a RunEnd is already on its
  // way.
  if (fd >= 0 && !is_memory_descriptor(fd))
    release_file(fd);
}

void io_stop(Host &host, int code, IoPlace place, std::string_view name) {
  host.console_flush();
  std::string message = "Runtime error ";
  message += status_text(code).view();
  // The high half is printed before the colon and the low half after it: open_source_file,
  // 0x00010131, gives 0001:0131.
  auto where = static_cast<std::uint32_t>(place);
  message += " at " + hex4(where >> 16) + ":" + hex4(where & 0xFFFF) + ".\r\n";
  host.console_write(message);
  host.console_flush();
  // The name is copied, as the view may point into a TextFile that is destroyed while the
  // exception passes.
  throw RunEnd{code, static_cast<std::uint32_t>(place), std::string(name)};
}

std::string_view operation_at(IoPlace place) {
  switch (place) {
  case IoPlace::open_opcode_file:
  case IoPlace::open_source_file:
  case IoPlace::append_open:
    return "open";
  case IoPlace::create_object_file:
  case IoPlace::create_list_file:
    return "create";
  case IoPlace::dialogue:
  case IoPlace::read_source_file:
  case IoPlace::end_skip:
    return "read";
  case IoPlace::close_opcode_file:
  case IoPlace::append_close:
    return "close";
  default: // closing a written file hands over its last text
    return "write";
  }
}

void keep_written(Host &host, TextFile &file) {
  if (!file.is_console() && file.mode == FileMode::writing && !file.buffered.empty()) {
    // The result is dropped because the run is ending anyway.
    host.write_all(file.fd, file.buffered.view());
    file.buffered.clear();
  }
}

void flush_console(Host &host) {
  if (!host.console_flush())
    io_stop(host, failure::disk_full, IoPlace::console_output);
}

void bind(TextFile &file, std::string_view name) {
  // Bind only a closed file: is_console() goes by the name, so emptying the name of an open disk
  // file would make close_file leave its descriptor open.
  file.name.assign(name.substr(0, 79));
}

void open_for_reading(Host &host, TextFile &file, IoPlace place) {
  if (int code = open_if_exists(host, file, place); code != 0)
    io_stop(host, code, place, file.name);
}

int open_if_exists(Host &host, TextFile &file, IoPlace place) {
  if (file.mode != FileMode::closed)
    close_file(host, file, place);
  ReadWindow &in = file.input;
  in.pos = in.size = 0;
  in.start = 0;
  in.ended = false;
  if (!file.is_console()) {
    int fd = -1;
    int code = host.open_for_reading(file.name, fd);
    if (code == failure::file_not_found || code == failure::path_not_found)
      return code;
    if (code != 0)
      io_stop(host, code, place, file.name);
    // Set before the first read, so that if that read stops the run the destructor still finds the
    // descriptor.
    file.fd = fd;
    file.mode = FileMode::reading;
    if (!in.bytes)
      in.bytes = uncleared_bytes(ReadWindow::capacity);
    // The first piece is read at once: a file that cannot be read at all
    // fails where it is opened.
    fill_window(host, file, 1, place);
    return 0;
  }
  file.mode = FileMode::reading;
  return 0;
}

void create_for_writing(Host &host, TextFile &file, IoPlace place, IoPlace write_place) {
  if (file.mode != FileMode::closed)
    close_file(host, file, place);
  file.write_place = write_place;
  file.buffered.clear();
  if (!file.is_console()) {
    int fd = -1;
    int code = host.create_for_writing(file.name, fd);
    if (code != 0)
      io_stop(host, code, place, file.name);
    file.fd = fd;
  }
  file.mode = FileMode::writing;
}

void close_file(Host &host, TextFile &file, IoPlace place) {
  if (file.is_console()) {
    if (file.mode == FileMode::writing)
      flush_console(host);
    file.mode = FileMode::closed;
    return;
  }
  if (file.mode == FileMode::writing)
    flush_buffer(host, file);
  if (file.fd >= 0) {
    int fd = file.fd;
    // Forgotten before the close is tried: a failed close throws, and the destructor must not
    // release the same descriptor again.
    file.fd = -1;
    file.mode = FileMode::closed;
    int code = host.close_file(fd);
    if (code != 0)
      io_stop(host, code, place, file.name);
  }
  file.mode = FileMode::closed;
  file.input.pos = file.input.size = 0;
}

// `want` must not exceed ReadWindow::capacity: with a full window the read would ask for no bytes,
// and getting none counts as the end of the data.
std::size_t refill_window(Host &host, TextFile &file, std::size_t want, IoPlace place) {
  ReadWindow &in = file.input;
  while (in.available() < want && !in.ended) {
    // What is left moves to the front: it is shorter than `want`, a line at most.
    if (in.pos > 0) {
      // With pos 16380 and size 16384, start grows by 16380, the last 4 bytes move to the front
      // and size becomes 4, so position() is unchanged. Views into the window are no longer good
      // after this.
      in.start += in.pos;
      std::memmove(in.bytes.get(), in.next(), in.available());
      in.size -= in.pos;
      in.pos = 0;
    }
    std::size_t got = 0;
    char *to = in.bytes.get() + in.size;
    const int code = host.read_some(file.fd, to, ReadWindow::capacity - in.size, got);
    if (code != 0)
      io_stop(host, code, place, file.name);
    if (got == 0) {
      in.ended = true;
      break;
    }
    // A Ctrl-Z ends the text: nothing after it is read.
    if (const void *z = std::memchr(to, ctrl_z, got); z != nullptr) {
      // The Ctrl-Z itself is kept for peek and find_line_stop to meet: for 5 bytes with it at
      // offset 2, got becomes 3.
      got = static_cast<std::size_t>(static_cast<const char *>(z) - to) + 1;
      in.ended = true;
    }
    in.size += got;
  }
  return in.available();
}

std::string_view read_text(Host &host, TextFile &file, int capacity, IoPlace place) {
  if (!file.is_console()) {
    const std::size_t want = static_cast<std::size_t>(capacity);
    const std::size_t left = fill_window(host, file, want, place);
    const char *start = file.input.next();
    // The line end is left unread for skip_line. With capacity 5, "LDA #1" gives "LDA #" and a
    // second call gives "1".
    const std::size_t n = find_line_stop(start, std::min(left, want));
    file.input.pos += n;
    return std::string_view(start, n);
  }
  file.line.clear();
  while (static_cast<int>(file.line.size()) < capacity) {
    int c = peek(host, file, place);
    if (c == end_of_text || c == '\r' || c == '\n')
      break;
    file.line.push_back(static_cast<char>(c));
    advance(host, file);
  }
  return file.line;
}

void skip_line(Host &host, TextFile &file, IoPlace place) {
  if (!file.is_console()) {
    pass_line_end(host, file, place);
    return;
  }
  for (;;) {
    int c = peek(host, file, place);
    if (c == end_of_text)
      return;
    advance(host, file);
    if (c == '\n')
      return;
    if (c == '\r') {
      if (peek(host, file, place) == '\n')
        advance(host, file);
      return;
    }
  }
}

bool at_end(Host &host, TextFile &file, IoPlace place) {
  return peek(host, file, place) == end_of_text;
}

void write_text(Host &host, TextFile &file, std::string_view text) {
  if (file.is_console()) {
    if (!host.console_write(text))
      io_stop(host, failure::disk_full, IoPlace::console_output);
    return;
  }
  file.buffered.append(text);
  flush_if_full(host, file);
}

void flush_if_full(Host &host, TextFile &file) {
  // Tested after the append, so a piece is never split and the buffer may pass 64 KiB by the
  // length of the last one.
  if (file.buffered.size() >= disk_buffer)
    flush_buffer(host, file);
}

void OutputBuffer::grow(std::size_t needed) {
  // A chunk and then some: a piece never has to wait for a hand-over.
  std::size_t capacity = std::max(needed, disk_buffer + 4096);
  auto bytes = uncleared_bytes(capacity);
  // On the first call there is nothing to copy and bytes_ is still null.
  if (size_ > 0)
    std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  capacity_ = capacity;
}

void write_number(Host &host, TextFile &file, Int16 value) {
  write_text(host, file, number_text(value, 0).view());
}

void end_line(Host &host, TextFile &file) {
  write_text(host, file, "\r\n");
}

void write_bytes(Host &host, ByteFile &file, std::string_view bytes) {
  if (file.is_console()) {
    if (!host.console_write(bytes))
      io_stop(host, failure::disk_full, IoPlace::console_output);
    return;
  }
  // This goes past file.buffered, so text still waiting there would reach the file after these
  // bytes.
  int code = host.write_all(file.fd, bytes);
  if (code != 0)
    io_stop(host, code, file.write_place, file.name);
}

} // namespace chain65
