// A fresh assembler state over a string console and a scratch directory that
// holds the shipped optable.dat, for driving single procedures.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/run_end.h"
#include "encoding/opcode_table.h"
#include "run/file_setup.h"
#include "source/label_field.h"
#include "state/assembler_state.h"

namespace chain65::testing {

inline std::filesystem::path scratch_directory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "chain65-unit-XXXXXX").string();
  char *made = mkdtemp(pattern.data());
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

inline void write_file(const std::filesystem::path &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

struct StateFixture {
  std::filesystem::path dir = scratch_directory();
  StringConsole console;
  Host host{console, dir.string()};
  std::unique_ptr<AssemblerState> state = std::make_unique<AssemblerState>(host);
  AssemblerState &st = *state;

  explicit StateFixture(std::string console_input = {}) : console(std::move(console_input)) {
    std::filesystem::copy_file(CHAIN65_OPTABLE, dir / "optable.dat");
    set_start_values(st);
  }
  ~StateFixture() {
    state.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  void load_opcodes() { load_opcode_table(st); }

  // Defines a local label at `value` through the label field, as a source
  // line would.
  void define_local(const std::string &name, int value) {
    st.address = value;
    st.cur_line = name + " ;";
    define_label(st);
  }
  // Defines a global constant by a GEQU line.
  void define_global_constant(const std::string &name, const std::string &value) {
    st.cur_line = name + " GEQU " + value + " ;";
    define_label(st);
  }

  // Console text written so far, handed over from the host's buffer.
  std::string output() {
    host.console_flush();
    return console.output();
  }

  // Runs `body`; returns the status it ended the run with, or -1 if it returned.
  template <typename Body> int run_end_status(Body body) {
    try {
      body();
    } catch (const RunEnd &end) {
      return end.status;
    }
    return -1;
  }
};

} // namespace chain65::testing
