// The command line of chain65-sim: options, the program file and the
// arguments handed to the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chain65 {

// What the command line asks for.
struct SimOptions {
  bool help = false;
  bool version = false;
  bool cycles = false;               // the cycle total on standard error at the end
  bool stop_on_loop = false;         // a jump or branch to itself ends the run
  bool prg = false;                  // FILE is a PRG file: its first two bytes are the load address
  bool trace = false;                // one line per instruction run on standard error
  bool disassemble = false;          // write FILE's disassembly instead of running it
  std::string labels;                // a VICE label file naming addresses in the trace
  std::string map;                   // chain65's debug map: source lines in the trace
  std::optional<std::uint16_t> load; // FILE is a flat image loaded here
  std::optional<std::uint16_t> start; // where the run starts, in place of the file's own
  std::uint64_t max_cycles = 0;       // 0: no limit
  std::string file;
  std::vector<std::string> arguments; // the ARGs after FILE
};

// The value of an address written $C000, 0xC000 or in decimal; none when
// the text is no number of 0 to $FFFF.
std::optional<std::uint16_t> parse_address(std::string_view text);

// The options of `parameters` (the command line without the program name).
// A command line that cannot be run gets one line on `err` and ends the run
// with the usage status (RunEnd).
SimOptions parse_sim_options(const std::vector<std::string> &parameters, std::FILE *err);

// The text --help prints.
std::string_view sim_usage_text();

} // namespace chain65
