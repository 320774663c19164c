#include "output/object_formats.h"

#include <algorithm>
#include <array>

#include "base/numeric_text.h"

namespace chain65 {

namespace {

// The image alone: the flat file.
std::string bin_file(ObjectImage image, std::uint16_t);
// The load address, low byte first, then the image: a Commodore PRG.
std::string prg_file(ObjectImage image, std::uint16_t load_address);
// Intel HEX: data records of 32 bytes, then the end-of-file record; LF ends.
std::string ihex_file(ObjectImage image, std::uint16_t load_address);
// MOS Technology hex: records of 24 bytes, then the count record; CR LF ends.
std::string mos_file(ObjectImage image, std::uint16_t load_address);
// Motorola S-record: header "HDR", S1 records of 32 bytes, S5 count, S9 start.
std::string srec_file(ObjectImage image, std::uint16_t load_address);
// Atari DOS binary: $FFFF, then each run's first and last address and bytes.
std::string xex_file(ObjectImage image, std::uint16_t load_address);
// Apple II DOS 3.3 binary: the load address and the length, then the image.
std::string apple2_file(ObjectImage image, std::uint16_t load_address);

// Bytes for consecutive addresses from `address` on, none past $FFFF.
struct AddressRun {
  std::uint16_t address;
  ObjectImage bytes;
};

// The runs of an image, in its order: none for an empty image, two when it
// wraps past $FFFF to $0000 (it holds fewer than 65536 bytes, so it never
// wraps twice), else one. 64tass, whose addresses go on past $FFFF, would put
// such bytes at $10000 (an extended address record, S2 records); the 6502
// finds them at $0000, where 64tass writes them for a second block at
// `* = $0000`, after the first.
struct AddressRuns {
  std::array<AddressRun, 2> runs;
  std::size_t count = 0;
  const AddressRun *begin() const { return runs.data(); }
  const AddressRun *end() const { return runs.data() + count; }
};

AddressRuns address_runs(ObjectImage image, std::uint16_t load_address) {
  const std::size_t room = 0x10000u - load_address;
  if (image.size() <= room)
    return {{AddressRun{load_address, image}, AddressRun{0, {}}}, image.empty() ? 0u : 1u};
  return {{AddressRun{load_address, image.first(room)}, AddressRun{0, image.subspan(room)}}, 2};
}

void put_byte(std::string &out, std::uint8_t b) {
  out += static_cast<char>(b);
}

void put_word(std::string &out, unsigned w) {
  put_byte(out, static_cast<std::uint8_t>(w & 0xFF));
  put_byte(out, static_cast<std::uint8_t>(w >> 8 & 0xFF));
}

void put_hex(std::string &out, std::uint8_t b) {
  out.append(hex_pair(b), 2);
}

void put_hex_word(std::string &out, unsigned w) {
  put_hex(out, static_cast<std::uint8_t>(w >> 8 & 0xFF));
  put_hex(out, static_cast<std::uint8_t>(w & 0xFF));
}

// The records of a hex format: for every run, pieces of `length` bytes from
// its first address on, the last one shorter. 64tass cuts them so: not at
// addresses aligned to the length, and never across $FFFF, where a wrapping
// image's first run ends.
template <typename PutRecord>
void each_record(ObjectImage image, std::uint16_t load_address, std::size_t length,
                 PutRecord put_record) {
  for (const AddressRun &run : address_runs(image, load_address))
    for (std::size_t at = 0; at < run.bytes.size(); at += length)
      put_record(static_cast<unsigned>(run.address + at),
                 run.bytes.subspan(at, std::min(length, run.bytes.size() - at)));
}

// The sum of a record's length, address and data bytes.
unsigned record_sum(std::size_t length, unsigned address, ObjectImage data) {
  unsigned sum = static_cast<unsigned>(length) + (address >> 8) + (address & 0xFF);
  for (std::uint8_t b : data)
    sum += b;
  return sum;
}

const std::array<ObjectFormatEntry, 7> format_table = {{
    {"bin", ObjectFormat::bin, bin_file},
    {"prg", ObjectFormat::prg, prg_file},
    {"ihex", ObjectFormat::ihex, ihex_file},
    {"mos", ObjectFormat::mos, mos_file},
    {"srec", ObjectFormat::srec, srec_file},
    {"xex", ObjectFormat::xex, xex_file},
    {"apple2", ObjectFormat::apple2, apple2_file},
}};

} // namespace

std::span<const ObjectFormatEntry> object_formats() {
  return format_table;
}

const ObjectFormatEntry &object_format(ObjectFormat format) {
  return format_table[static_cast<std::size_t>(format)];
}

const ObjectFormatEntry *find_object_format(std::string_view name) {
  for (const ObjectFormatEntry &entry : format_table)
    if (entry.name == name)
      return &entry;
  return nullptr;
}

std::string object_format_names() {
  std::string names;
  for (const ObjectFormatEntry &entry : format_table) {
    if (!names.empty())
      names += ", ";
    names += entry.name;
  }
  return names;
}

namespace {

std::string bin_file(ObjectImage image, std::uint16_t) {
  return std::string(reinterpret_cast<const char *>(image.data()), image.size());
}

std::string prg_file(ObjectImage image, std::uint16_t load_address) {
  std::string out;
  put_word(out, load_address);
  return out + bin_file(image, load_address);
}

// :LLAAAA00DD..CC, CC making the record's bytes sum to 0 modulo 256. Only
// 16-bit addresses occur, so there is no extended address record.
std::string ihex_file(ObjectImage image, std::uint16_t load_address) {
  std::string out;
  each_record(image, load_address, 32, [&](unsigned address, ObjectImage data) {
    out += ':';
    put_hex(out, static_cast<std::uint8_t>(data.size()));
    put_hex_word(out, address);
    put_hex(out, 0x00);
    for (std::uint8_t b : data)
      put_hex(out, b);
    put_hex(out, static_cast<std::uint8_t>(-record_sum(data.size(), address, data) & 0xFF));
    out += '\n';
  });
  return out + ":00000001FF\n";
}

// ;LLAAAADD..SSSS, SSSS the 16-bit sum of the bytes before it; the last
// record ;00NNNNSSSS counts the data records. 64tass ends these lines with
// CR LF, unlike its other text formats.
std::string mos_file(ObjectImage image, std::uint16_t load_address) {
  std::string out;
  unsigned records = 0;
  each_record(image, load_address, 24, [&](unsigned address, ObjectImage data) {
    out += ';';
    put_hex(out, static_cast<std::uint8_t>(data.size()));
    put_hex_word(out, address);
    for (std::uint8_t b : data)
      put_hex(out, b);
    put_hex_word(out, record_sum(data.size(), address, data) & 0xFFFF);
    out += "\r\n";
    ++records;
  });
  // The count stands where a data record has its address, and is summed so.
  out += ";00";
  put_hex_word(out, records);
  put_hex_word(out, record_sum(0, records, {}) & 0xFFFF);
  return out + "\r\n";
}

// S1CCAAAADD..KK: CC counts the address, data and checksum bytes, KK is the
// ones' complement of their sum with CC. S9 names the load address as the
// start, or $0000 for an empty image, as 64tass does.
std::string srec_file(ObjectImage image, std::uint16_t load_address) {
  // 64tass's header record: address $0000, the text "HDR".
  std::string out = "S00600004844521B\n";
  auto put_record = [&](char type, unsigned address, ObjectImage data) {
    out += 'S';
    out += type;
    put_hex(out, static_cast<std::uint8_t>(data.size() + 3));
    put_hex_word(out, address);
    for (std::uint8_t b : data)
      put_hex(out, b);
    put_hex(out, static_cast<std::uint8_t>(~record_sum(data.size() + 3, address, data) & 0xFF));
    out += '\n';
  };
  unsigned records = 0;
  each_record(image, load_address, 32, [&](unsigned address, ObjectImage data) {
    put_record('1', address, data);
    ++records;
  });
  put_record('5', records, {});
  put_record('9', image.empty() ? 0 : load_address, {});
  return out;
}

// An empty image makes an empty file, as 64tass writes one: there is no
// segment to describe.
std::string xex_file(ObjectImage image, std::uint16_t load_address) {
  std::string out;
  if (!image.empty())
    put_word(out, 0xFFFF);
  for (const AddressRun &run : address_runs(image, load_address)) {
    put_word(out, run.address);
    put_word(out, static_cast<unsigned>(run.address + run.bytes.size() - 1));
    out += bin_file(run.bytes, run.address);
  }
  return out;
}

// An empty image makes an empty file, as 64tass writes one. An image that
// wraps past $FFFF keeps its one header: its length counts every byte.
std::string apple2_file(ObjectImage image, std::uint16_t load_address) {
  if (image.empty())
    return {};
  std::string out;
  put_word(out, load_address);
  put_word(out, static_cast<unsigned>(image.size()));
  return out + bin_file(image, load_address);
}

} // namespace

} // namespace chain65
