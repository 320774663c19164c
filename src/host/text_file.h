// Text files and the object byte file, read line by line and written piece by
// piece. An empty name stands for the console. A line ends at CR LF, a lone CR
// or a lone LF when read; every line written ends in CR LF. Ctrl-Z and the
// physical end of the data both end the text. Every failed operation ends the
// run through io_stop with its failure code.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/int16.h"
#include "base/text_scan.h"
#include "host/host.h"

namespace chain65 {

// Where a file operation failed, printed as SSSS:OOOO in the failure message.
enum class IoPlace : std::uint32_t {
  open_opcode_file = 0x0001'0026,
  close_opcode_file = 0x0001'004C,
  dialogue = 0x0001'00B2,
  open_source_file = 0x0001'0131,
  create_object_file = 0x0001'0157,
  create_list_file = 0x0001'017D,
  write_object_file = 0x0001'01E8,
  close_object_file = 0x0001'0209,
  close_list_file = 0x0001'022A,
  write_list_file = 0x0002'0041,
  read_source_file = 0x0002'0097,
  console_output = 0x0002'00F3,
  append_close = 0x0005'0062,
  append_open = 0x0005'0088,
  end_skip = 0x0005'00C5,
  fatal_error_close = 0x0007'0153,
  division = 0x0003'01A4,
};

enum class FileMode { closed, reading, writing };

// Written text not yet handed to the system. Pieces are appended in place;
// the owner hands the text over once it has grown past its chunk size.
class OutputBuffer {
public:
  const char *data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  std::string_view view() const { return {bytes_.get(), size_}; }

  // Room for n more bytes at the end, after the size() bytes held.
  char *room(std::size_t n) {
    if (size_ + n > capacity_)
      grow(size_ + n);
    return bytes_.get() + size_;
  }
  // Keeps the first `size` bytes: the size() taken before room() and the
  // count written there. Given so, the size need not be read again after
  // the bytes were written, which to the compiler may have changed it.
  void commit_to(std::size_t size) { size_ = size; }
  void append(std::string_view text) {
    const std::size_t start = size_;
    char *to = room(text.size());
    if (!text.empty())
      std::memcpy(to, text.data(), text.size());
    commit_to(start + text.size());
  }

private:
  void grow(std::size_t needed);
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

// The part of a disk file read from the system and not yet consumed: bytes
// [pos, size) of a window of fixed capacity, refilled as the reader moves on,
// so that memory does not grow with the file. Reading stops for good at the
// end of the data or at the first Ctrl-Z, which stays in the window as the
// end of the text. 16 KiB reads a source as fast as larger windows do (the
// system's copy dominates a read, not the call) and maps fewer pages.
struct ReadWindow {
  static constexpr std::size_t capacity = 1 << 14;
  std::unique_ptr<char[]> bytes; // allocated when the file is first opened
  std::size_t pos = 0;
  std::size_t size = 0;
  bool ended = false;           // nothing more comes from the system
  unsigned long long start = 0; // offset in the file of bytes[0]

  std::size_t available() const { return size - pos; }
  // Offset in the file of the next unread byte.
  unsigned long long position() const { return start + pos; }
  const char *next() const { return bytes.get() + pos; }
};

struct TextFile {
  std::string name; // bound name; empty is the console
  FileMode mode = FileMode::closed;
  int fd = -1;
  IoPlace write_place = IoPlace::console_output;
  ReadWindow input;      // what is read of a disk file
  std::string line;      // the last read_text result
  OutputBuffer buffered; // written text not yet handed to the system

  TextFile() = default;
  TextFile(const TextFile &) = delete;
  TextFile &operator=(const TextFile &) = delete;
  ~TextFile(); // releases the descriptor of a run that ended early

  bool is_console() const { return name.empty(); }
};

// The object file: bytes, handed to the system in one write.
using ByteFile = TextFile;

// Ends the run with the failure message "Runtime error NNN at SSSS:OOOO.";
// `name` is that of the file the operation was on, empty for the console.
[[noreturn, gnu::noinline, gnu::cold]] void io_stop(Host &host, int code, IoPlace place,
                                                    std::string_view name = {});

// What the operation at `place` did to its file: "open", "create", "read",
// "write" or "close".
std::string_view operation_at(IoPlace place);

// Gives the file its name (its first 79 characters); empty is the console.
void bind(TextFile &file, std::string_view name);
// Opens the bound file for reading; a failure stops the run at `place`.
void open_for_reading(Host &host, TextFile &file, IoPlace place);
// open_for_reading, except that a file or path that does not exist is no
// failure: its failure code is returned with the file left closed; 0 once open.
int open_if_exists(Host &host, TextFile &file, IoPlace place);
// Creates (or empties) the bound file for writing; a failure stops the run
// at `place`, a later failed write at `write_place`.
void create_for_writing(Host &host, TextFile &file, IoPlace place, IoPlace write_place);
// Hands written text to the system and closes the file; a failure stops the
// run at `place`.
void close_file(Host &host, TextFile &file, IoPlace place);

// fill_window once the window holds fewer than `want` and more may come.
[[gnu::cold]] std::size_t refill_window(Host &host, TextFile &file, std::size_t want,
                                        IoPlace place);

// At least `want` unread characters of a disk file being read in its
// window (fewer only at the end of its text): the count there is. A failed
// read stops the run at `place`.
inline std::size_t fill_window(Host &host, TextFile &file, std::size_t want, IoPlace place) {
  const std::size_t left = file.input.available();
  return left >= want || file.input.ended ? left : refill_window(host, file, want, place);
}

// pass_line_end past a line longer than what the window holds now.
[[gnu::cold]] void pass_line_end_slowly(Host &host, TextFile &file, IoPlace place);

// The length (1 or 2) of the LF, CR LF or lone CR at `at`, of which
// `available` characters are in the window, when the character after it is
// there too; 0 for anything else.
inline std::size_t line_end_in_window(const char *at, std::size_t available) {
  if (available < 2 || (at[0] != '\n' && at[0] != '\r'))
    return 0;
  return at[0] == '\r' && at[1] == '\n' ? 2 : 1;
}

// skip_line on a disk file: on past the next CR LF, lone CR or lone LF, or
// to the Ctrl-Z or the end of the text that comes first. Mostly the read
// position is at the line end with what follows in the window: that case is
// done here, the rest window by window.
inline void pass_line_end(Host &host, TextFile &file, IoPlace place) {
  ReadWindow &in = file.input;
  if (const std::size_t n = line_end_in_window(in.next(), in.available()); n != 0) {
    in.pos += n;
    return;
  }
  pass_line_end_slowly(host, file, place);
}

// The characters of the current line, up to `capacity` of them; the view
// lasts until the next operation on the file.
std::string_view read_text(Host &host, TextFile &file, int capacity, IoPlace place);
// Moves past the rest of the current line and its line end.
void skip_line(Host &host, TextFile &file, IoPlace place);
// True at a Ctrl-Z or the end of the data.
bool at_end(Host &host, TextFile &file, IoPlace place);

// Appends text to the file (buffered) or the console.
void write_text(Host &host, TextFile &file, std::string_view text);
// Hands a disk file's text to the system once a chunk has gathered.
void flush_if_full(Host &host, TextFile &file);
// Writes value as signed decimal text.
void write_number(Host &host, TextFile &file, Int16 value);
// Writes CR LF.
void end_line(Host &host, TextFile &file);
// Hands bytes to the system at once; a failure stops the run.
void write_bytes(Host &host, ByteFile &file, std::string_view bytes);

// Hands a file's buffered text to the system, as far as the system takes it,
// when a run ends early: a listing keeps everything written before the end.
void keep_written(Host &host, TextFile &file);

// Hands buffered console output to the system; a refusal ends the run.
void flush_console(Host &host);

} // namespace chain65
