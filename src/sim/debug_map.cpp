/*
 * Turns the text of a debug map into lookup tables for the trace. Text is taken line by line: the
 * first must match the header exactly, and each later one is dispatched on its first word. File
 * lines must precede the statements that refer to them, since an index is checked against the
 * files read so far. The first bad line stops the parse, and reading from a file turns any error
 * into a message and a thrown RunEnd.
 */
#include "sim/debug_map.h"

#include <cstring>
#include <sstream>

#include "base/numeric_text.h"
#include "base/run_end.h"
#include "sim/program_image.h"
#include "sim/text_input.h"

namespace chain65 {

namespace {

// The value of hexadecimal text of 1 to 4 digits, or -1.
long hex_value(const std::string &text) {
  // Four digits at most keep the value within $FFFF, so the callers' casts to 16 bits lose
  // nothing.
  if (text.empty() || text.size() > 4)
    return -1;
  long value = 0;
  for (char c : text) {
    const int digit = digit_value(static_cast<unsigned char>(c), true);
    if (digit < 0)
      return -1;
    value = value * 16 + digit;
  }
  return value;
}

// The value of decimal text of 1 to 9 digits, or -1.
long decimal_value(const std::string &text) {
  // Nine digits give at most 999999999, which fits even a 32-bit long; a tenth could overflow it.
  if (text.empty() || text.size() > 9)
    return -1;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Reads one line into `map`: empty, or what is wrong with it.
std::string read_line(DebugMap &map, std::string_view line) {
  std::istringstream fields{std::string(line)};
  std::string kind;
  fields >> kind;
  if (kind == "file") {
    std::string index;
    fields >> index;
    // The index must equal the number of files already read, so the vector's position is the
    // index: after files 0 and 1 only 2 is accepted. The get() takes exactly one space, which
    // leaves any blanks within the name to getline.
    if (decimal_value(index) != static_cast<long>(map.files.size()) || fields.get() != ' ')
      return "a file line out of order";
    std::string name;
    std::getline(fields, name);
    map.files.push_back(name);
  } else if (kind == "statement") {
    std::string address, count, what, cycles, file, line_number;
    fields >> address >> count >> what >> cycles >> file >> line_number;
    const long at = hex_value(address), index = decimal_value(file),
               line = decimal_value(line_number);
    if (at < 0 || index < 0 || line < 1 || static_cast<std::size_t>(index) >= map.files.size())
      return "a statement line that names no address, known file and line";
    // A second statement at the same address is ignored: try_emplace keeps the first.
    map.statements.try_emplace(
        static_cast<std::uint16_t>(at),
        SourcePlace{static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(line)});
  } else if (kind == "symbol") {
    std::string name, value;
    fields >> name >> value;
    const long at = hex_value(value);
    if (name.empty() || at < 0)
      return "a symbol line without a name and a value";
    map.symbols.try_emplace(static_cast<std::uint16_t>(at), name);
  }
  // Unknown kinds and empty lines arrive here too and count as read.
  return {};
}

} // namespace

DebugMap parse_debug_map(std::string_view text) {
  DebugMap map;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Without a final line feed the rest of the text is the last line, and removing all of it ends
    // the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    std::string error;
    if (number == 1)
      error = line == "chain65 debug map 1" ? "" : "no chain65 debug map of version 1";
    else
      error = read_line(map, line);
    if (!error.empty()) {
      map.error = "line " + std::to_string(number) + ": " + error;
      return map;
    }
  }
  // Empty text never enters the loop, so the missing header is reported here.
  if (number == 0)
    map.error = "line 1: no chain65 debug map of version 1";
  return map;
}

DebugMap read_debug_map(const std::string &name, std::FILE *err) {
  // A map of 64 KiB of statements is some 3 MiB: an endless file is read no further.
  const TextInput input = read_text_input(name, std::size_t{1} << 24, err);
  DebugMap map;
  if (input.failed)
    map.error = "cannot be read";
  else if (input.too_large)
    map.error = "more than 16 MiB";
  else
    map = parse_debug_map(input.text);
  if (!map.error.empty()) {
    std::fprintf(err, "chain65-sim: '%s': %s\n", name.c_str(), map.error.c_str());
    throw RunEnd{simulator_error_status};
  }
  return map;
}

} // namespace chain65
