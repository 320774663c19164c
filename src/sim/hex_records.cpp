#include "sim/hex_records.h"

#include <string_view>

#include "base/numeric_text.h"

namespace chain65 {

namespace {

// The bytes that the hexadecimal digits of `text` give, two digits each;
// none when a character is no digit or the count is odd.
std::optional<std::vector<std::uint8_t>> hex_bytes(std::string_view text) {
  if (text.size() % 2 != 0)
    return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = digit_value(static_cast<unsigned char>(text[i]), true);
    const int low = digit_value(static_cast<unsigned char>(text[i + 1]), true);
    if (high < 0 || low < 0)
      return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return bytes;
}

std::uint32_t big_endian(const std::vector<std::uint8_t> &bytes, std::size_t from,
                         std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i)
    value = value << 8 | bytes[from + i];
  return value;
}

// The text's lines, without their line ends (LF or CR LF).
std::vector<std::string_view> lines_of(const std::vector<std::uint8_t> &bytes) {
  const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// Adds a data record, or says why its bytes lie past 64 KiB.
std::string add_data(RecordImage &image, std::uint32_t address, std::vector<std::uint8_t> bytes) {
  if (address + bytes.size() > 0x10000)
    return "data past $FFFF";
  if (!bytes.empty())
    image.records.push_back({address, std::move(bytes)});
  return {};
}

// One Intel HEX record (":" count, address, type, data, checksum): empty,
// or what is wrong; `ended` when it is the end record.
std::string intel_record(RecordImage &image, std::string_view line, std::uint32_t &base,
                         bool &ended) {
  if (!line.starts_with(':'))
    return "no record (an Intel HEX record starts with ':')";
  const auto bytes = hex_bytes(line.substr(1));
  if (!bytes || bytes->size() < 5 || bytes->size() != 5u + (*bytes)[0])
    return "a record's digits do not match its count";
  std::uint8_t sum = 0;
  for (std::uint8_t b : *bytes)
    sum = static_cast<std::uint8_t>(sum + b);
  if (sum != 0)
    return "bad checksum";
  const std::uint8_t count = (*bytes)[0], type = (*bytes)[3];
  const std::uint32_t address = big_endian(*bytes, 1, 2);
  std::vector<std::uint8_t> data(bytes->begin() + 4, bytes->begin() + 4 + count);
  switch (type) {
  case 0x00:
    return add_data(image, base + address, std::move(data));
  case 0x01:
    ended = true;
    return {};
  case 0x02: // extended segment address: paragraphs
  case 0x04: // extended linear address: 64 KiB pages
    if (count != 2)
      return "an address record holds other than 2 bytes";
    base = big_endian(data, 0, 2) << (type == 0x02 ? 4 : 16);
    return {};
  case 0x03: // start segment address: CS:IP
  case 0x05: // start linear address
    if (count != 4)
      return "a start record holds other than 4 bytes";
    image.start = static_cast<std::uint16_t>(big_endian(data, 2, 2));
    return {};
  default:
    return "unknown record type " + std::to_string(type);
  }
}

// One S-record ("S", type, count, address, data, checksum): empty, or what
// is wrong; `ended` when it is a start address record, the last one.
std::string s_record(RecordImage &image, std::string_view line, bool &ended) {
  if (line.size() < 2 || line[0] != 'S' || line[1] < '0' || line[1] > '9')
    return "no record (an S-record starts with S and a digit)";
  const int type = line[1] - '0';
  const auto bytes = hex_bytes(line.substr(2));
  if (!bytes || bytes->size() < 2 || bytes->size() != 1u + (*bytes)[0])
    return "a record's digits do not match its count";
  std::uint8_t sum = 0;
  for (std::uint8_t b : *bytes)
    sum = static_cast<std::uint8_t>(sum + b);
  if (sum != 0xFF)
    return "bad checksum";
  // The address's length by type: S0, S1, S5, S9 two bytes; S2, S6, S8
  // three; S3, S7 four.
  static constexpr std::size_t address_size[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};
  if (type == 4)
    return "unknown record type S4";
  const std::size_t size = address_size[type];
  if (bytes->size() < 2 + size)
    return "a record too short for its address";
  const std::uint32_t address = big_endian(*bytes, 1, size);
  if (type >= 1 && type <= 3)
    return add_data(image, address,
                    std::vector<std::uint8_t>(
                        bytes->begin() + 1 + static_cast<std::ptrdiff_t>(size), bytes->end() - 1));
  if (type >= 7) {
    if (address > 0xFFFF)
      return "a start address past $FFFF";
    image.start = static_cast<std::uint16_t>(address);
    ended = true;
  }
  return {}; // S0 header, S5 and S6 record counts
}

} // namespace

RecordFormat record_format_of(const std::vector<std::uint8_t> &bytes) {
  if (!bytes.empty() && bytes[0] == ':')
    return RecordFormat::intel_hex;
  if (bytes.size() >= 2 && bytes[0] == 'S' && bytes[1] >= '0' && bytes[1] <= '9')
    return RecordFormat::s_record;
  return RecordFormat::none;
}

RecordImage read_records(const std::vector<std::uint8_t> &bytes, RecordFormat format) {
  RecordImage image;
  std::uint32_t base = 0;
  bool ended = false;
  std::size_t number = 0;
  for (const std::string_view line : lines_of(bytes)) {
    ++number;
    if (ended) {
      if (!line.empty())
        image.error = "line " + std::to_string(number) + ": a record after the end record";
      if (!image.error.empty())
        return image;
      continue;
    }
    const std::string error = format == RecordFormat::intel_hex
                                  ? intel_record(image, line, base, ended)
                                  : s_record(image, line, ended);
    if (!error.empty()) {
      image.error = "line " + std::to_string(number) + ": " + error;
      return image;
    }
  }
  if (format == RecordFormat::intel_hex && !ended)
    image.error = "no end record (:00000001FF)";
  return image;
}

} // namespace chain65
