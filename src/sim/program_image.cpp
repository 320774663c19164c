#include "sim/program_image.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/numeric_text.h"
#include "base/run_end.h"
#include "sim/hex_records.h"

namespace chain65 {

namespace {

constexpr std::string_view sim65_magic = "sim65";
constexpr std::size_t sim65_header_size = 12;

[[noreturn]] void fail(std::FILE *err, int status, const std::string &text) {
  std::fprintf(err, "chain65-sim: %s\n", text.c_str());
  throw RunEnd{status};
}

std::string hex_word(std::uint32_t value) {
  std::string text("$");
  text.append(hex_pair(static_cast<std::uint8_t>(value >> 8)), 2);
  return text.append(hex_pair(static_cast<std::uint8_t>(value)), 2);
}

// A record file's text is longer than the bytes it holds: at most this much
// of one is read (a 64 KiB image as Intel HEX takes some 180 KiB).
constexpr std::size_t longest_record_file = std::size_t{1} << 22;

// Reads on from `f` into `bytes` until the file ends or `bytes` holds more
// than `limit` bytes.
void read_on(std::FILE *f, std::vector<std::uint8_t> &bytes, std::size_t limit) {
  std::uint8_t buffer[16384];
  while (bytes.size() <= limit) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, f);
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (got < sizeof buffer)
      break;
  }
}

// The bytes of the file, cut after more than any program can hold (an
// endless file is read no further); a record file (when no option says
// how to take the file) is read on to the length one can have.
std::vector<std::uint8_t> read_whole_file(const SimOptions &options, std::FILE *err) {
  const std::string &name = options.file;
  std::FILE *f = std::fopen(name.c_str(), "rb");
  const int open_error = errno;
  // A directory opens on POSIX and fails at the read; Windows refuses to
  // open it: the same line on both.
  std::error_code no_directory;
  if (f == nullptr && std::filesystem::is_directory(name, no_directory))
    fail(err, simulator_error_status, "cannot read '" + name + "'");
  if (f == nullptr)
    fail(err, simulator_error_status, "cannot open '" + name + "': " + std::strerror(open_error));
  std::vector<std::uint8_t> bytes;
  // A file larger than the address space and a header is no program: stop
  // reading there.
  read_on(f, bytes, 0x10000 + sim65_header_size);
  if (!options.load && !options.prg && record_format_of(bytes) != RecordFormat::none)
    read_on(f, bytes, longest_record_file);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed)
    fail(err, simulator_error_status, "cannot read '" + name + "'");
  return bytes;
}

std::uint16_t word_at(const std::vector<std::uint8_t> &bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void place(Machine &m, const std::vector<std::uint8_t> &bytes, std::size_t from, std::uint16_t load,
           const std::string &name, std::FILE *err) {
  const std::size_t size = bytes.size() - from;
  if (load + size > 0x10000)
    fail(err, simulator_error_status,
         "'" + name + "': " +
             (bytes.size() > 0x10000 + sim65_header_size ? "more than 65536"
                                                         : std::to_string(size)) +
             " bytes loaded at " + hex_word(load) + " run past $FFFF");
  std::memcpy(m.memory.data() + load, bytes.data() + from, size);
}

bool has_sim65_magic(const std::vector<std::uint8_t> &bytes) {
  return bytes.size() >= sim65_magic.size() &&
         std::memcmp(bytes.data(), sim65_magic.data(), sim65_magic.size()) == 0;
}

// A sim65 program as sim65 sets it up: memory $FF but for the image and the
// reset vector at $FFFC, every register 0, P with no flag set.
LoadedProgram load_sim65(Machine &m, const std::vector<std::uint8_t> &bytes,
                         const std::string &name, std::FILE *err) {
  if (bytes.size() < sim65_header_size)
    fail(err, simulator_error_status,
         "'" + name + "': the sim65 header ends after " + std::to_string(bytes.size()) +
             " of its 12 bytes");
  if (bytes[5] != 2)
    fail(err, simulator_error_status,
         "'" + name + "': sim65 header version " + std::to_string(bytes[5]) + ", not 2");
  if (bytes[6] != 0)
    fail(err, simulator_error_status,
         "'" + name + "': a program for CPU type " + std::to_string(bytes[6]) +
             (bytes[6] == 1 ? " (65C02)" : "") + "; chain65-sim runs the NMOS 6502 (type 0)");
  m.memory.fill(0xFF);
  const std::uint16_t load = word_at(bytes, 8);
  const std::uint16_t reset = word_at(bytes, 10);
  place(m, bytes, sim65_header_size, load, name, err);
  m.memory[0xFFFC] = static_cast<std::uint8_t>(reset);
  m.memory[0xFFFD] = static_cast<std::uint8_t>(reset >> 8);
  m.sp = 0;
  m.p = flag::unused;
  return {ImageKind::sim65, reset, load, bytes.size() - sim65_header_size, bytes[7]};
}

// An Intel HEX or S-record file, run as a flat image: from its start record's
// address, or else from its first data record's. It spans, for the
// disassembly, from the first record's address to the last record's end.
LoadedProgram load_records(Machine &m, const std::vector<std::uint8_t> &bytes, RecordFormat format,
                           const std::string &name, std::FILE *err) {
  const char *kind = format == RecordFormat::intel_hex ? "Intel HEX" : "S-record";
  if (bytes.size() > longest_record_file)
    fail(err, simulator_error_status,
         "'" + name + "': a " + kind + " file of more than " + std::to_string(longest_record_file) +
             " bytes");
  const RecordImage image = read_records(bytes, format);
  if (!image.error.empty())
    fail(err, simulator_error_status, "'" + name + "': " + kind + " file, " + image.error);
  if (image.records.empty())
    fail(err, simulator_error_status, "'" + name + "': " + kind + " file without data records");
  for (const DataRecord &record : image.records)
    std::memcpy(m.memory.data() + record.address, record.bytes.data(), record.bytes.size());
  push_image_return(m);
  const auto first = static_cast<std::uint16_t>(image.records.front().address);
  const DataRecord &last = image.records.back();
  const std::size_t span =
      static_cast<std::uint16_t>(last.address + last.bytes.size() - first - 1) + std::size_t{1};
  return {ImageKind::flat, image.start.value_or(first), first, span, 0};
}

} // namespace

LoadedProgram load_program(Machine &m, const SimOptions &options, std::FILE *err) {
  const std::vector<std::uint8_t> bytes = read_whole_file(options, err);
  LoadedProgram program;
  if (options.load || options.prg) {
    std::uint16_t load = options.load.value_or(0);
    std::size_t from = 0;
    if (options.prg) {
      if (bytes.size() < 2)
        fail(err, simulator_error_status,
             "'" + options.file + "': a PRG file starts with its two-byte load address");
      load = word_at(bytes, 0);
      from = 2;
    }
    place(m, bytes, from, load, options.file, err);
    program = {options.prg ? ImageKind::prg : ImageKind::flat, load, load, bytes.size() - from, 0};
    push_image_return(m);
  } else if (has_sim65_magic(bytes)) {
    program = load_sim65(m, bytes, options.file, err);
  } else if (const RecordFormat format = record_format_of(bytes); format != RecordFormat::none) {
    program = load_records(m, bytes, format, options.file, err);
  } else {
    fail(err, usage_status,
         "'" + options.file +
             "' is no sim65 program: run a flat image with --load ADDR, a PRG file with --prg");
  }
  if (options.start)
    program.start = *options.start;
  m.pc = program.start;
  return program;
}

} // namespace chain65
