/*
 * Turns the command line into a SimOptions in one pass from left to right, stopping at the first
 * parameter that is not an option. That parameter becomes the program file and the rest go to the
 * program unread. An option with a value passes through is_valued, then option_value, which may
 * advance the shared index, and then, for numbers, a converter built on parse_number. Errors leave
 * through usage_error, which throws RunEnd, so a SimOptions that is returned has passed the checks
 * made here. Whether the files it names exist is not looked at.
 */
#include "sim/sim_options.h"

#include <string>

#include "base/run_end.h"

namespace chain65 {

namespace {

// The option names here are repeated by hand in parse_sim_options, so a change to one has to be
// made in both.
constexpr std::string_view usage =
    "usage: chain65-sim [OPTION]... FILE [ARG]...\n"
    "Runs FILE on a simulated NMOS 6502: a program for cc65's sim65 target (a\n"
    "\"sim65\" header), or with --load or --prg a flat image or a PRG file. The\n"
    "ARGs are the program's arguments, FILE its argv[0].\n"
    "\n"
    "  -h, --help              print this help and end\n"
    "  -V, --version           print the version and end\n"
    "  -c, --cycles            print the cycle total on standard error at the end\n"
    "  -x, --max-cycles N      end the run after N cycles (exit status 126)\n"
    "      --load ADDR         FILE is a flat image whose first byte goes to ADDR\n"
    "      --prg               FILE is a PRG file: its first two bytes give the\n"
    "                          load address\n"
    "      --start ADDR        start at ADDR (default: the load address, or the\n"
    "                          sim65 header's reset address)\n"
    "      --stop-on-loop      end the run (status 0) at an instruction that jumps\n"
    "                          or branches to itself\n"
    "      --trace             one line per instruction on standard error: cycles,\n"
    "                          PC, bytes, instruction, A X Y SP and flags\n"
    "      --labels FILE       names for addresses in the trace, from a VICE label\n"
    "                          file (chain65 --labels)\n"
    "      --map FILE          the source file and line of each instruction in the\n"
    "                          trace, and names, from a debug map (chain65 --map)\n"
    "      --disassemble       write FILE as a chain65 source on standard output\n"
    "                          instead of running it\n"
    "  --                      end the options\n"
    "\n"
    "Addresses are written $C000, 0xC000 or 49152. Exit status: the program's\n"
    "own (its exit call, or 0 when a flat image or PRG file returns); 126 the\n"
    "cycle limit reached; 127 a simulator error (an illegal opcode, a bad file);\n"
    "64 a wrong command line. man chain65-sim tells the rest.\n";

// Being noreturn, it lets address_value end on a call to it without a return statement.
[[noreturn]] void usage_error(std::FILE *err, const std::string &text) {
  std::fprintf(err, "chain65-sim: %s\n", text.c_str());
  throw RunEnd{usage_status};
}

// The value of a decimal, $hex or 0x hex number up to `limit`.
std::optional<std::uint64_t> parse_number(std::string_view text, std::uint64_t limit) {
  int base = 10;
  if (text.starts_with("$")) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  // The prefix is already gone, so a bare "$" or "0x" is rejected here as empty. Twenty digits are
  // enough for the largest 64-bit decimal number; leading zeros count towards them.
  if (text.empty() || text.size() > 20)
    return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0)
      return std::nullopt;
    // Tests before multiplying, so value * base + digit can neither pass the limit nor wrap. With
    // limit 65535 and value 6553, a digit 5 gives 65530 / 10 = 6553 and passes, while a 6 gives
    // 65529 / 10 = 6552 and is refused. The subtraction needs a limit of at least 15, the largest
    // digit.
    if (value > (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
      return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  }
  return value;
}

// Whether `p` is the option `name` with its value: "--name", "--name=VALUE",
// and for a one-letter name "-x" or "-xVALUE".
bool is_valued(const std::string &p, std::string_view name) {
  if (!p.starts_with(name))
    return false;
  if (p.size() == name.size())
    return true;
  // A long name must be followed by "=", so "--loads" is not taken for "--load". After a
  // two-character name whatever follows is the value: "-x500" gives "500".
  return name.size() == 2 || p[name.size()] == '=';
}

// The value of the option `name` at parameters[i], joined to it or the next
// parameter (then i moves on to it).
std::string option_value(const std::vector<std::string> &parameters, std::size_t &i,
                         std::string_view name, std::FILE *err) {
  const std::string &p = parameters[i];
  // A long name also skips its "=". "--labels=" therefore yields an empty string, which the
  // callers have to refuse.
  if (p.size() > name.size())
    return p.substr(name.size() + (name.size() > 2 ? 1 : 0));
  if (i + 1 >= parameters.size())
    usage_error(err, "option '" + std::string(name) + "' needs a value");
  // The next parameter is taken whatever it looks like, even with a leading dash. Moving i keeps
  // the caller's loop from reading the value again as an option.
  return parameters[++i];
}

std::uint16_t address_value(const std::string &text, std::string_view option, std::FILE *err) {
  if (const auto address = parse_address(text))
    return *address;
  usage_error(err, std::string(option) + ": '" + text +
                       "' is no address (write $C000, 0xC000 or 49152)");
}

std::uint64_t cycles_value(const std::string &text, std::FILE *err) {
  const auto value = parse_number(text, UINT64_MAX);
  // Zero is refused because max_cycles uses 0 for no limit.
  if (!value || *value == 0)
    usage_error(err, "--max-cycles: '" + text + "' is no cycle count above 0");
  return *value;
}

} // namespace

std::optional<std::uint16_t> parse_address(std::string_view text) {
  const auto value = parse_number(text, 0xFFFF);
  if (!value)
    return std::nullopt;
  // The limit of 0xFFFF above means the cast loses nothing.
  return static_cast<std::uint16_t>(*value);
}

SimOptions parse_sim_options(const std::vector<std::string> &parameters, std::FILE *err) {
  SimOptions options;
  std::size_t i = 0;
  for (; i < parameters.size(); ++i) {
    const std::string &p = parameters[i];
    if (p == "--") {
      // Steps past the "--" so that i is at the file, whose name may then begin with a dash.
      ++i;
      break;
    }
    // A lone "-" counts as a file name, not as an option.
    if (p.empty() || p[0] != '-' || p == "-")
      break;
    if (p == "-h" || p == "--help") {
      options.help = true;
    } else if (p == "-V" || p == "--version") {
      options.version = true;
    } else if (p == "-c" || p == "--cycles") {
      options.cycles = true;
    } else if (p == "--stop-on-loop") {
      options.stop_on_loop = true;
    } else if (p == "--prg") {
      options.prg = true;
    } else if (p == "--trace") {
      options.trace = true;
    } else if (p == "--disassemble") {
      options.disassemble = true;
    } else if (is_valued(p, "--labels")) {
      options.labels = option_value(parameters, i, "--labels", err);
      if (options.labels.empty())
        usage_error(err, "--labels: no file name");
    } else if (is_valued(p, "--map")) {
      options.map = option_value(parameters, i, "--map", err);
      if (options.map.empty())
        usage_error(err, "--map: no file name");
    } else if (is_valued(p, "--max-cycles")) {
      options.max_cycles = cycles_value(option_value(parameters, i, "--max-cycles", err), err);
    } else if (is_valued(p, "-x")) {
      options.max_cycles = cycles_value(option_value(parameters, i, "-x", err), err);
    } else if (is_valued(p, "--load")) {
      options.load = address_value(option_value(parameters, i, "--load", err), "--load", err);
    } else if (is_valued(p, "--start")) {
      options.start = address_value(option_value(parameters, i, "--start", err), "--start", err);
    } else {
      usage_error(err, "unknown option '" + p + "' (chain65-sim --help lists them)");
    }
  }
  // Returns before the file checks, so --help works without a program file; file stays empty then.
  if (options.help || options.version)
    return options;
  if (i >= parameters.size())
    usage_error(err, "no program file (chain65-sim --help lists the options)");
  // Checked after the loop so that the order of the two options does not matter.
  if (options.prg && options.load)
    usage_error(err, "--load and --prg exclude each other: a PRG file gives its own load address");
  options.file = parameters[i];
  options.arguments.assign(parameters.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           parameters.end());
  return options;
}

std::string_view sim_usage_text() {
  return usage;
}

} // namespace chain65
