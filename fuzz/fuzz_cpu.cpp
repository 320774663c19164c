// libFuzzer target: the 6502 core on arbitrary programs. The input's first
// bytes set the registers and the page of a device; the rest, repeated,
// fills all 64 KiB of memory, vectors included. The core then runs for a
// cycle budget.
//
// Checked at each step, beyond the sanitizers: an instruction run takes 2 to
// 7 cycles, and an undocumented opcode stops the run leaving every register
// and the cycle count as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cpu/machine.h"
#include "cpu/step.h"

using namespace chain65;

namespace {

constexpr std::uint64_t cycle_budget = 200'000;
constexpr std::size_t header_size = 8;

// A device that answers reads with a running count and counts writes.
struct Counter {
  std::uint8_t next = 0;
  unsigned writes = 0;
};

void check(bool holds) {
  if (!holds)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size <= header_size)
    return 0;
  static Machine m; // 64 KiB: kept out of the stack, set afresh for each input
  m = Machine{};
  m.a = data[0];
  m.x = data[1];
  m.y = data[2];
  m.sp = data[3];
  m.p = static_cast<std::uint8_t>((data[4] & ~flag::brk) | flag::unused);
  m.pc = static_cast<std::uint16_t>(data[5] | data[6] << 8);
  const std::uint8_t *body = data + header_size;
  const std::size_t body_size = size - header_size;
  for (std::size_t i = 0; i < m.memory.size(); ++i)
    m.memory[i] = body[i % body_size];
  Counter counter;
  DeviceHook device;
  device.first = static_cast<std::uint16_t>(data[7] << 8);
  device.last = static_cast<std::uint16_t>(device.first | 0x0F);
  device.context = &counter;
  device.read = [](void *c, std::uint16_t) { return static_cast<Counter *>(c)->next++; };
  device.write = [](void *c, std::uint16_t, std::uint8_t) { ++static_cast<Counter *>(c)->writes; };
  add_device(m, device);

  while (m.cycles < cycle_budget) {
    const std::uint64_t before = m.cycles;
    const std::uint8_t a = m.a, x = m.x, y = m.y, sp = m.sp, p = m.p;
    const std::uint16_t pc = m.pc;
    if (step(m) == StepStatus::illegal_opcode) {
      check(m.a == a && m.x == x && m.y == y && m.sp == sp && m.p == p && m.pc == pc &&
            m.cycles == before);
      check(std::strncmp(illegal_opcode_text(m).c_str(), "illegal opcode $", 16) == 0);
      break;
    }
    const std::uint64_t spent = m.cycles - before;
    check(spent >= 2 && spent <= 7);
    check((m.p & flag::unused) != 0 && (m.p & flag::brk) == 0);
  }
  return 0;
}
