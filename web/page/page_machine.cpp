// The page's 6502: the object of the last run, loaded as chain65-sim loads
// a flat image, run on the core in slices of a cycle budget so that the
// page never freezes. The devices are easy6502's, whose exercises learners
// know: a random byte at $FE and the last key at $FF (written by the page),
// the 32x32 screen at $0200-$05FF (read by the page from memory); and the
// character output entry $FFD2, as in chain65-sim.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/numeric_text.h"
#include "cpu/machine.h"
#include "cpu/step.h"
#include "disasm/disassembler.h"
#include "isa/instruction_table.h"
#include "sim/paravirt.h"
#include "sim/program_image.h"

namespace {

constexpr std::uint16_t random_address = 0x00FE;

// How a slice of the run ended.
enum class SliceEnd : int {
  budget = 0,      // the cycles of the slice are spent; the run goes on
  finished = 1,    // the program returned from its start
  illegal = 2,     // an undocumented opcode at PC, not run
  breakpoint = 3,  // PC reached a breakpoint, or the address the slice runs to
  jump_to_self = 4 // the instruction at PC jumps or branches to itself
};

struct PageMachine {
  chain65::Machine m;
  std::string output; // the characters written through $FFD2, not yet taken
  std::array<bool, 0x10000> breakpoints{};
  std::uint32_t random = 0x2545F491; // xorshift32 state of the $FE device
};

std::unique_ptr<PageMachine> machine;

std::uint8_t random_byte(void *context, std::uint16_t) {
  std::uint32_t &x = static_cast<PageMachine *>(context)->random;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return static_cast<std::uint8_t>(x);
}

// One instruction, or what the page does itself at PC: the character
// output and its return, or the end of the program. Whether the run stops.
bool one_step(PageMachine &pm, SliceEnd &end) {
  chain65::Machine &m = pm.m;
  if (m.pc == chain65::char_out_address) {
    pm.output += m.a == 13 ? '\n' : static_cast<char>(m.a);
    chain65::return_from_call(m);
    return false;
  }
  if (m.pc == chain65::image_return_address) {
    end = SliceEnd::finished;
    return true;
  }
  const std::uint16_t pc = m.pc;
  if (chain65::step(m) != chain65::StepStatus::ok) {
    end = SliceEnd::illegal;
    return true;
  }
  if (m.pc == pc) {
    end = SliceEnd::jump_to_self;
    return true;
  }
  return false;
}

std::array<std::uint32_t, 8> registers;
chain65::AddressNames names; // the symbols of the program, for the disassembly

} // namespace

extern "C" {

// Loads `size` bytes of image at `load` (wrapping past $FFFF) into a fresh
// machine, PC at `start`, the stack holding a return into the end of the
// program, as chain65-sim starts a flat image. Breakpoints stay.
EMSCRIPTEN_KEEPALIVE void chain65_machine_load(const std::uint8_t *image, std::size_t size,
                                               unsigned load, unsigned start) {
  auto fresh = std::make_unique<PageMachine>();
  if (machine)
    fresh->breakpoints = machine->breakpoints;
  machine = std::move(fresh);
  chain65::Machine &m = machine->m;
  for (std::size_t i = 0; i < size; ++i)
    m.memory[(load + i) & 0xFFFF] = image[i];
  m.pc = static_cast<std::uint16_t>(start);
  chain65::push_image_return(m);
  chain65::add_device(m, {random_address, random_address, machine.get(), random_byte, nullptr});
}

// Runs until `budget` more cycles are spent or the run stops; how it ended
// (a SliceEnd). `to`, when below $10000, stops it as a breakpoint does
// (Step over, Run to cursor). A breakpoint at the PC the slice starts from
// does not stop it.
EMSCRIPTEN_KEEPALIVE int chain65_machine_run(unsigned budget, unsigned to) {
  if (!machine)
    return static_cast<int>(SliceEnd::finished);
  PageMachine &pm = *machine;
  const std::uint64_t until = pm.m.cycles + budget;
  SliceEnd end = SliceEnd::budget;
  for (bool first = true;; first = false) {
    if (!first && (pm.breakpoints[pm.m.pc] || pm.m.pc == to))
      return static_cast<int>(SliceEnd::breakpoint);
    if (one_step(pm, end))
      return static_cast<int>(end);
    if (pm.m.cycles >= until)
      return static_cast<int>(SliceEnd::budget);
  }
}

// Runs one instruction, or the character output at $FFD2 with its return;
// how it ended.
EMSCRIPTEN_KEEPALIVE int chain65_machine_step() {
  if (!machine)
    return static_cast<int>(SliceEnd::finished);
  SliceEnd end = SliceEnd::budget;
  one_step(*machine, end);
  return static_cast<int>(end);
}

// A, X, Y, SP, P, PC and the cycles (low and high 32 bits), in that order.
EMSCRIPTEN_KEEPALIVE const std::uint32_t *chain65_machine_registers() {
  if (!machine)
    return nullptr;
  const chain65::Machine &m = machine->m;
  registers = {m.a,
               m.x,
               m.y,
               m.sp,
               m.p,
               m.pc,
               static_cast<std::uint32_t>(m.cycles),
               static_cast<std::uint32_t>(m.cycles >> 32)};
  return registers.data();
}

// The 64 KiB of memory, which the page reads and where it writes the key.
EMSCRIPTEN_KEEPALIVE std::uint8_t *chain65_machine_memory() {
  return machine ? machine->m.memory.data() : nullptr;
}

// The characters written through $FFD2 since the last call, as a text
// ended by a NUL; taking them empties the store.
EMSCRIPTEN_KEEPALIVE const char *chain65_machine_output() {
  static std::string taken;
  taken.clear();
  if (machine)
    taken.swap(machine->output);
  return taken.c_str();
}

// Sets or clears the breakpoint at `address`.
EMSCRIPTEN_KEEPALIVE void chain65_machine_breakpoint(unsigned address, int on) {
  if (!machine)
    machine = std::make_unique<PageMachine>();
  machine->breakpoints[address & 0xFFFF] = on != 0;
}

// Takes the names the disassembly writes for addresses from `size` bytes of
// "al C:XXXX .NAME" lines, as chain65's label file has them.
EMSCRIPTEN_KEEPALIVE void chain65_machine_names(const char *text, std::size_t size) {
  names = chain65::parse_vice_labels(std::string_view(text, size));
}

// `lines` instructions from `from` on, in chain65's syntax with the
// program's names: "C000  A2 00     LDX #$00" a line, LF-ended, as a text
// ended by a NUL.
EMSCRIPTEN_KEEPALIVE const char *chain65_machine_disassembly(unsigned from, unsigned lines) {
  static std::string text;
  text.clear();
  if (!machine)
    return text.c_str();
  const chain65::Machine &m = machine->m;
  std::uint16_t pc = static_cast<std::uint16_t>(from);
  for (unsigned i = 0; i < lines; ++i) {
    const std::uint8_t bytes[3] = {m.memory[pc], m.memory[static_cast<std::uint16_t>(pc + 1)],
                                   m.memory[static_cast<std::uint16_t>(pc + 2)]};
    const unsigned length = std::max<unsigned>(chain65::opcode_table[bytes[0]].bytes, 1);
    text.append(chain65::hex_pair(static_cast<std::uint8_t>(pc >> 8)), 2)
        .append(chain65::hex_pair(static_cast<std::uint8_t>(pc)), 2)
        .append("  ");
    for (unsigned k = 0; k < 3; ++k)
      (k < length ? text.append(chain65::hex_pair(bytes[k]), 2) : text.append("  ")).append(" ");
    text += ' ';
    if (const auto name = names.find(pc); name != names.end())
      text.append(name->second).append(": ");
    text.append(chain65::instruction_text(bytes, pc, names)).append("\n");
    pc = static_cast<std::uint16_t>(pc + length);
  }
  return text.c_str();
}

// The mnemonic of `opcode` as a text ended by a NUL, "" for an undocumented
// one; and its length in bytes, 0 for an undocumented one.
EMSCRIPTEN_KEEPALIVE const char *chain65_opcode_name(unsigned opcode) {
  static std::string name;
  name = chain65::opcode_table[opcode & 0xFF].mnemonic;
  return name.c_str();
}
EMSCRIPTEN_KEEPALIVE unsigned chain65_opcode_bytes(unsigned opcode) {
  return chain65::opcode_table[opcode & 0xFF].bytes;
}

} // extern "C"
