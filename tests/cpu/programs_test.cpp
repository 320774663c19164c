// Self-checking 6502 programs (programs/), assembled by the built chain65
// and run on the core. Each ends in a jump to itself at its SUCCESS label;
// a stop anywhere else (its FAIL loop, an undocumented opcode, a runaway
// past the cycle budget) fails. Together they run every documented opcode.
//
// The programs see one device: a read of CLOCK ($FFF0) gives the low byte
// of the cycle count, taken when the reading instruction's base cycles have
// been counted, so two reads differ by the cycles run in between.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cpu/machine.h"
#include "cpu/step.h"
#include "isa/instruction_table.h"

namespace chain65 {
namespace {

namespace fs = std::filesystem;

const char *const programs[] = {"modes", "alu", "control", "timing"};

constexpr std::uint64_t cycle_budget = 20'000'000;

// A scratch folder, removed with everything in it at the end of the test.
struct Scratch {
  fs::path path;
  Scratch() {
    std::random_device random;
    path = fs::temp_directory_path() / ("chain65-cpu-" + std::to_string(random()));
    fs::create_directories(path);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

std::string read_text(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The symbols of a VICE label file: "al C:XXXX .NAME" lines.
std::map<std::string, std::uint16_t> read_labels(const fs::path &path) {
  std::map<std::string, std::uint16_t> labels;
  std::istringstream in(read_text(path));
  for (std::string al, address, name; in >> al >> address >> name;)
    labels[name.substr(1)] = static_cast<std::uint16_t>(std::stoul(address.substr(2), nullptr, 16));
  return labels;
}

struct Outcome {
  std::string assembly; // empty when the program assembled
  std::uint16_t success = 0;
  std::uint16_t stop = 0;
  bool illegal = false;
  std::uint64_t cycles = 0;
  unsigned a = 0, p = 0, ret = 0; // what the last check saw (GOTA, GOTP, RET)
};

// Assembles `name` and runs it from its ORG address; `ran` collects the
// opcodes run.
Outcome run_program(const std::string &name, std::set<int> &ran) {
  Outcome out;
  Scratch scratch;
  for (const auto &entry : fs::directory_iterator(CHAIN65_CPU_PROGRAMS))
    if (entry.path().extension() == ".asm")
      fs::copy_file(entry.path(), scratch.path / entry.path().filename());
  fs::copy_file(CHAIN65_OPTABLE, scratch.path / "optable.dat");
  const std::string command = "cd '" + scratch.path.string() + "' && ulimit -f 10000 && '" +
                              CHAIN65_BINARY + "' --labels=labels.txt " + name +
                              " </dev/null >console.txt 2>&1";
  if (std::system(command.c_str()) != 0) {
    out.assembly = read_text(scratch.path / "console.txt");
    return out;
  }
  const auto labels = read_labels(scratch.path / "labels.txt");
  std::string upper = name;
  for (char &c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!labels.count(upper) || !labels.count("SUCCESS")) {
    out.assembly = "no " + upper + " or SUCCESS label";
    return out;
  }
  out.success = labels.at("SUCCESS");
  const std::string image = read_text(scratch.path / (name + ".obj"));

  Machine m;
  const std::uint16_t origin = labels.at(upper);
  for (std::size_t i = 0; i < image.size() && origin + i < m.memory.size(); ++i)
    m.memory[origin + i] = static_cast<std::uint8_t>(image[i]);
  DeviceHook clock;
  clock.first = clock.last = 0xFFF0;
  clock.context = &m;
  clock.read = [](void *machine, std::uint16_t) {
    return static_cast<std::uint8_t>(static_cast<Machine *>(machine)->cycles);
  };
  add_device(m, clock);
  m.pc = origin;
  while (m.cycles < cycle_budget) {
    const std::uint16_t pc = m.pc;
    ran.insert(m.memory[pc]);
    if (step(m) != StepStatus::ok) {
      out.illegal = true;
      break;
    }
    if (m.pc == pc)
      break;
  }
  out.stop = m.pc;
  out.cycles = m.cycles;
  out.a = m.memory[0xE0];
  out.p = m.memory[0xE1];
  out.ret = m.memory[0xE3] | m.memory[0xE4] << 8;
  return out;
}

class Program : public testing::TestWithParam<const char *> {};

TEST_P(Program, EndsAtItsSuccessLabel) {
  std::set<int> ran;
  const Outcome out = run_program(GetParam(), ran);
  ASSERT_EQ(out.assembly, "");
  EXPECT_FALSE(out.illegal);
  EXPECT_LT(out.cycles, cycle_budget);
  EXPECT_EQ(out.stop, out.success)
      << std::hex << "stopped at $" << out.stop << " after " << std::dec << out.cycles
      << " cycles; the last check, whose JSR ends at $" << std::hex << out.ret << ", saw A = $"
      << out.a << " and P = $" << out.p;
}

INSTANTIATE_TEST_SUITE_P(Programs, Program, testing::ValuesIn(programs),
                         [](const auto &info) { return std::string(info.param); });

TEST(Programs, RunEveryDocumentedOpcode) {
  std::set<int> ran;
  for (const char *name : programs)
    run_program(name, ran);
  std::vector<std::string> missing;
  for (int code = 0; code < 256; ++code)
    if (!opcode_table[code].mnemonic.empty() && !ran.count(code))
      missing.push_back(std::string(opcode_table[code].mnemonic) + " $" + std::to_string(code));
  EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

} // namespace
} // namespace chain65
