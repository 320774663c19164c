// The formats of the object file. Each turns the image (bytes for consecutive
// 6502 addresses from the load address on) into the bytes of the file, laid
// out as Debian's 64tass 1.58 lays out the same bytes at the same address, so
// that the tools which load its files load these. An image that runs past
// $FFFF goes on at $0000, as the 6502's addresses do: the record formats then
// hold two runs, the one up to $FFFF first.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace chain65 {

using ObjectImage = std::span<const std::uint8_t>;

enum class ObjectFormat { bin, prg, ihex, mos, srec, xex, apple2 };

struct ObjectFormatEntry {
  std::string_view name; // as --format=NAME names it
  ObjectFormat format;   // the entry's own place in the table
  std::string (*file_bytes)(ObjectImage image, std::uint16_t load_address);
};

// Every format, in the order of ObjectFormat, which --help lists.
std::span<const ObjectFormatEntry> object_formats();
// The entry of `format`.
const ObjectFormatEntry &object_format(ObjectFormat format);
// The entry named `name` (lower case, exactly), or nullptr.
const ObjectFormatEntry *find_object_format(std::string_view name);
// The names in table order, each but the last followed by ", ".
std::string object_format_names();

} // namespace chain65
