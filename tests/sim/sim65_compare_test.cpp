// chain65-sim side by side with cc65's sim65 (Debian's 2.19): C programs
// compiled by `cl65 -t sim6502` (c/) run in both, with the same arguments
// and input, must write the same standard output and error and end with the
// same status and the same cycle total.
//
// sim65 2.19 is wrong in three places, which these tests pin with the
// chip's answer:
// - a taken branch costs an extra cycle when its target lies on another
//   page than the next instruction's address; sim65 compares the target
//   with the branch's own address, so a branch in the last two bytes of a
//   page is charged the wrong way. The cycle totals of the C programs are
//   held to sim65's with that one difference, counted on our run.
// - ROL abs,X ($3E) advances its PC by 2 instead of 3 in sim65.
// - decimal SBC gives wrong results in sim65 for many operands that are no
//   valid BCD.
// - a paravirtual call whose return address straddles the stack's wrap
//   (pushed at $0100 and $01FF, as by the first JSR of a program that
//   leaves SP at its reset value 0) returns elsewhere in sim65.
// Without cl65 or sim65 the tests are skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "cpu/machine.h"
#include "sim/sim_run.h"

namespace chain65 {
namespace {

namespace fs = std::filesystem;

bool have_tools() {
  return std::system("command -v cl65 >/dev/null 2>&1 && command -v sim65 >/dev/null 2>&1") == 0;
}

#define NEED_CC65()                                                                                \
  if (!have_tools())                                                                               \
  GTEST_SKIP() << "cl65 or sim65 not found (apt-get install cc65)"

// A scratch folder, made the current one, removed with its files at the end.
struct Scratch {
  fs::path path;
  fs::path previous = fs::current_path();
  Scratch() {
    std::random_device random;
    path = fs::temp_directory_path() / ("chain65-sim65-" + std::to_string(random()));
    fs::create_directories(path);
    fs::current_path(path);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(path, ignored);
  }
};

std::string read_text(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const fs::path &path, const std::vector<std::uint8_t> &bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

struct Outcome {
  std::string out, err;
  int status = -1;
  unsigned long long cycles = 0;
};

std::string quoted(const std::vector<std::string> &args) {
  std::string text;
  for (const std::string &a : args)
    text += " '" + a + "'";
  return text;
}

// sim65 -c: the cycle total is the last line of its standard output.
Outcome run_sim65(const std::string &program, const std::vector<std::string> &args,
                  const std::string &input) {
  write_bytes("input.txt", std::vector<std::uint8_t>(input.begin(), input.end()));
  const std::string command =
      "ulimit -f 10000; sim65 -c " + program + quoted(args) + " <input.txt >sim65.out 2>sim65.err";
  Outcome o;
  const int raw = std::system(("/bin/sh -c \"" + command + "\"").c_str());
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = read_text("sim65.out");
  o.err = read_text("sim65.err");
  const std::size_t last = o.out.rfind('\n', o.out.size() >= 2 ? o.out.size() - 2 : 0);
  const std::string line = o.out.substr(last == std::string::npos ? 0 : last + 1);
  if (line.find(" cycles") != std::string::npos) {
    o.cycles = std::stoull(line);
    o.out.erase(last == std::string::npos ? 0 : last + 1);
  }
  return o;
}

// What a run of ours saw: the taken branches whose cycle sim65 counts
// otherwise, and the ROL abs,X run.
struct Watch {
  long long sim65_extra = 0; // sim65's total minus ours for the branches
  unsigned rol_absolute_x = 0;
};

void watch_step(void *context, const Machine &m, std::uint16_t pc) {
  auto &w = *static_cast<Watch *>(context);
  const std::uint8_t opcode = m.memory[pc];
  if ((opcode & 0x1F) == 0x10 && m.pc != static_cast<std::uint16_t>(pc + 2)) {
    const bool chip = ((pc + 2) ^ m.pc) > 0xFF; // from the next instruction's address
    const bool sim65 = (pc ^ m.pc) > 0xFF;      // from the branch's own address
    w.sim65_extra += static_cast<int>(sim65) - static_cast<int>(chip);
  }
  w.rol_absolute_x += opcode == 0x3E;
}

Outcome run_ours(const std::string &program, const std::vector<std::string> &args,
                 const std::string &input, Watch &watch, std::vector<std::string> options = {}) {
  options.push_back("-c");
  options.push_back(program);
  options.insert(options.end(), args.begin(), args.end());
  std::FILE *in = std::tmpfile(), *out = std::tmpfile(), *err = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  Outcome o;
  std::FILE *parse_err = std::tmpfile();
  const SimOptions parsed = parse_sim_options(options, parse_err);
  std::fclose(parse_err);
  o.status = run_simulation(parsed, {in, out, err}, {&watch, watch_step});
  auto text_of = [](std::FILE *f) {
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
      text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text;
  };
  std::fclose(in);
  o.out = text_of(out);
  o.err = text_of(err);
  // -c: the last line of standard error.
  const std::size_t last = o.err.rfind('\n', o.err.size() >= 2 ? o.err.size() - 2 : 0);
  const std::size_t from = last == std::string::npos ? 0 : last + 1;
  o.cycles = std::stoull(o.err.substr(from));
  o.err.erase(from);
  return o;
}

struct CProgram {
  const char *name;
  std::vector<std::string> args;
  std::string input;
};

void PrintTo(const CProgram &p, std::ostream *os) {
  *os << p.name << quoted(p.args);
}

class CompiledByCl65 : public testing::TestWithParam<CProgram> {};

TEST_P(CompiledByCl65, RunsAsInSim65) {
  NEED_CC65();
  const CProgram &p = GetParam();
  Scratch scratch;
  // cl65 leaves its assembly beside the source: compile a copy.
  fs::copy_file(std::string(CHAIN65_SIM_C_PROGRAMS) + "/" + p.name + ".c", "prog.c");
  ASSERT_EQ(std::system("cl65 -t sim6502 -O -o prog prog.c"), 0);
  // Each run starts without the files the other one wrote.
  const Outcome theirs = run_sim65("prog", p.args, p.input);
  std::error_code ignored;
  fs::remove("out.txt", ignored);
  Watch watch;
  const Outcome ours = run_ours("prog", p.args, p.input, watch);
  EXPECT_EQ(ours.out, theirs.out);
  EXPECT_EQ(ours.err, theirs.err);
  EXPECT_EQ(ours.status, theirs.status);
  ASSERT_GT(theirs.cycles, 0u);
  EXPECT_EQ(static_cast<long long>(ours.cycles) + watch.sim65_extra,
            static_cast<long long>(theirs.cycles))
      << "ours " << ours.cycles << ", sim65 " << theirs.cycles << ", branches counted otherwise "
      << watch.sim65_extra;
  // sim65 would have run these astray: the comparison means nothing then.
  EXPECT_EQ(watch.rol_absolute_x, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CompiledByCl65,
    testing::Values(CProgram{"args", {"5", "two words", ""}, ""}, CProgram{"args", {}, ""},
                    CProgram{"strings", {}, ""}, CProgram{"files", {}, ""},
                    CProgram{"input", {}, "first line\nSecond Line\n\nlast, without an end"},
                    CProgram{"exits", {}, ""}, CProgram{"sieve", {}, ""}),
    [](const auto &info) { return std::string(info.param.name) + std::to_string(info.index); });

// A sim65 program: the header (version 2, the 6502, the C stack pointer at
// $00, load and reset address $0200) and the code.
std::vector<std::uint8_t> sim65_program(std::vector<std::uint8_t> code, std::uint16_t at = 0x0200) {
  std::vector<std::uint8_t> file{'s', 'i', 'm', '6', '5', 2, 0, 0};
  for (int i = 0; i < 2; ++i) {
    file.push_back(static_cast<std::uint8_t>(at));
    file.push_back(static_cast<std::uint8_t>(at >> 8));
  }
  file.insert(file.end(), code.begin(), code.end());
  return file;
}

constexpr std::uint8_t exit_call[] = {0x4C, 0xF9, 0xFF}; // JMP $FFF9: A is the status

struct Pinned {
  Outcome ours, theirs;
};

Pinned run_both(const std::vector<std::uint8_t> &code, std::uint16_t at = 0x0200) {
  Scratch scratch;
  write_bytes("pin", sim65_program(code, at));
  Pinned p;
  p.theirs = run_sim65("pin", {}, "");
  Watch watch;
  p.ours = run_ours("pin", {}, "", watch);
  return p;
}

std::vector<std::uint8_t> with_exit(std::vector<std::uint8_t> code) {
  code.insert(code.end(), std::begin(exit_call), std::end(exit_call));
  return code;
}

// ROL abs,X is three bytes long: $41 rotated left is $82.
TEST(Sim65Pinned, RolAbsoluteXTakesThreeBytes) {
  NEED_CC65();
  const Pinned p = run_both(with_exit({0xA2, 0x00,          // LDX #0
                                       0xA9, 0x41,          // LDA #$41
                                       0x8D, 0x00, 0x03,    // STA $0300
                                       0x18,                // CLC
                                       0x3E, 0x00, 0x03,    // ROL $0300,X
                                       0xAD, 0x00, 0x03})); // LDA $0300
  EXPECT_EQ(p.ours.status, 0x82);
  EXPECT_EQ(p.ours.err, "");
  RecordProperty("sim65_status", p.theirs.status);
}

// Decimal SBC as the NMOS chip does it, digit by digit, for operands that
// are no valid BCD: $3C - $FD (carry set) is $D9; $94 - $0B is $83.
TEST(Sim65Pinned, DecimalSbcOfInvalidDigits) {
  NEED_CC65();
  for (const auto &[a, b, want] : {std::array<int, 3>{0x3C, 0xFD, 0xD9}, {0x94, 0x0B, 0x83}}) {
    const Pinned p = run_both(with_exit({0xF8, 0x38, 0xA9, static_cast<std::uint8_t>(a), 0xE9,
                                         static_cast<std::uint8_t>(b)})); // SED SEC LDA SBC
    EXPECT_EQ(p.ours.status, want) << a << " - " << b;
    RecordProperty("sim65_status_" + std::to_string(a), p.theirs.status);
  }
}

// A branch at $02FE taken to $0301: the next address is $0300, on the
// target's page, so the branch takes 3 cycles, not 4. With SEC and 13 NOPs
// before it the run takes 2 + 26 + 3 = 31 cycles (the exit call's jump not
// counted, as sim65 counts it not).
TEST(Sim65Pinned, BranchFromThePageEndCountsFromTheNextAddress) {
  NEED_CC65();
  std::vector<std::uint8_t> code(17, 0xEA); // SEC, 13 NOPs, BCS +1 at $02FE over a NOP
  code[0] = 0x38;
  code[14] = 0xB0;
  code[15] = 0x01;
  const Pinned p = run_both(with_exit(code), 0x02F0);
  EXPECT_EQ(p.ours.status, 0);
  EXPECT_EQ(p.ours.cycles, 31u);
  EXPECT_EQ(p.theirs.status, 0);
  RecordProperty("sim65_cycles", std::to_string(p.theirs.cycles));
}

// close(-1) with SP at 0: the JSR pushes its return address at $0100 and
// $01FF, the call pops it from there and returns to the LDA #7.
TEST(Sim65Pinned, CallReturnsAcrossTheStackWrap) {
  NEED_CC65();
  const Pinned p = run_both(with_exit({0xA9, 0xFF, 0xA2, 0xFF, // LDA #$FF, LDX #$FF
                                       0x20, 0xF5, 0xFF,       // JSR $FFF5
                                       0xA9, 0x07}));          // LDA #7
  EXPECT_EQ(p.ours.status, 7);
  EXPECT_EQ(p.ours.cycles, 12u);
  RecordProperty("sim65_status", p.theirs.status);
}

} // namespace
} // namespace chain65
