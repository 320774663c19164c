// Reading the record formats that chain65 --format writes (and 64tass):
// Intel HEX and Motorola S-record, each a text of records that carry their
// addresses, bytes and checksums.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chain65 {

// The record format a file's first bytes name: ':' Intel HEX, 'S' and a
// digit S-record.
enum class RecordFormat : std::uint8_t { none, intel_hex, s_record };

// Which record format `bytes` starts as, or none.
RecordFormat record_format_of(const std::vector<std::uint8_t> &bytes);

// One data record: its address and bytes.
struct DataRecord {
  std::uint32_t address = 0;
  std::vector<std::uint8_t> bytes;
};

// What a record file holds, or why it cannot be read.
struct RecordImage {
  std::vector<DataRecord> records; // in the file's order
  std::optional<std::uint16_t>
      start;         // a start address record's (S-record S7, S8, S9; Intel HEX 03, 05)
  std::string error; // empty when read: else "line N: what is wrong"
};

// Reads `bytes` in `format`: every record's digits and checksum, the data
// records with addresses of at most 64 KiB, up to the end record.
RecordImage read_records(const std::vector<std::uint8_t> &bytes, RecordFormat format);

} // namespace chain65
