// Reading chain65's debug map (chain65 --map=FILE): where in the sources
// each statement that placed bytes stands, for the trace.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "disasm/disassembler.h"

namespace chain65 {

// A statement's place: the index of its file and its line, from 1.
struct SourcePlace {
  std::uint32_t file = 0;
  std::uint32_t line = 0;
};

// What the trace takes from a debug map.
struct DebugMap {
  std::vector<std::string> files;                            // by index
  std::unordered_map<std::uint16_t, SourcePlace> statements; // by first address
  AddressNames symbols;                                      // the first name of each value
  std::string error; // empty when read: else "line N: what is wrong"
};

// The map of `text`: its first line "chain65 debug map 1", then "file",
// "statement" and "symbol" lines (others skipped, for later versions).
DebugMap parse_debug_map(std::string_view text);

// The map in the file `name`. A file that cannot be read or is no map gets
// one line on `err` and ends the run with the simulator's error status
// (RunEnd).
DebugMap read_debug_map(const std::string &name, std::FILE *err);

} // namespace chain65
