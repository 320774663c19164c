// The core's edges that a 6502 program cannot see for itself: what an
// undocumented opcode leaves, the devices' view of the bus, and the bytes
// that BRK pushes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "cpu/machine.h"
#include "cpu/step.h"

namespace chain65 {
namespace {

// The bytes go straight into memory, past any device hook, and the 16-bit address wraps from $FFFF
// to $0000.
void place(Machine &m, std::uint16_t at, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t b : bytes)
    m.memory[at++] = b;
}

// The pc has to stay on the bad opcode because the message is built from it: once the byte there
// becomes $FF, the text says $FF without another step.
TEST(Step, AnUndocumentedOpcodeStopsAndChangesNothing) {
  Machine m;
  place(m, 0x0229, {0x02});
  m.pc = 0x0229;
  m.a = 0x12;
  EXPECT_EQ(step(m), StepStatus::illegal_opcode);
  EXPECT_EQ(m.pc, 0x0229);
  EXPECT_EQ(m.a, 0x12);
  EXPECT_EQ(m.cycles, 0u);
  EXPECT_EQ(illegal_opcode_text(m), "illegal opcode $02 at $0229");
  m.memory[0x0229] = 0xFF;
  EXPECT_EQ(illegal_opcode_text(m), "illegal opcode $FF at $0229");
}

TEST(Step, EveryBlankOpcodeOfTheTableStops) {
  int stopped = 0;
  for (int code = 0; code < 256; ++code) {
    Machine m;
    place(m, 0x0400, {static_cast<std::uint8_t>(code), 0x00, 0x00});
    m.pc = 0x0400;
    stopped += step(m) == StepStatus::illegal_opcode;
  }
  // 256 codes less the 151 documented ones.
  EXPECT_EQ(stopped, 105);
}

struct Bus {
  std::vector<std::pair<std::uint16_t, int>> writes;
  int reads = 0;
};

TEST(Step, DevicesAnswerTheirAddressesAndSeeBothWritesOfAModify) {
  Machine m;
  Bus bus;
  DeviceHook hook;
  hook.first = 0xD000;
  hook.last = 0xD00F;
  hook.context = &bus;
  // The hook functions capture nothing and reach the Bus through the context pointer, so bus must
  // live as long as the machine is stepped.
  hook.read = [](void *bus, std::uint16_t) -> std::uint8_t {
    ++static_cast<Bus *>(bus)->reads;
    return 0x41;
  };
  hook.write = [](void *bus, std::uint16_t address, std::uint8_t value) {
    static_cast<Bus *>(bus)->writes.push_back({address, value});
  };
  add_device(m, hook);
  // LDA $D005; INC $D00F; STA $D010 (beyond the device)
  place(m, 0x0200, {0xAD, 0x05, 0xD0, 0xEE, 0x0F, 0xD0, 0x8D, 0x10, 0xD0});
  m.pc = 0x0200;
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(step(m), StepStatus::ok);
  EXPECT_EQ(m.a, 0x41);
  // One read comes from the LDA, the other from the INC fetching its old value.
  EXPECT_EQ(bus.reads, 2);
  // A modify writes the old value back before the new one, so the order of the entries matters.
  const std::vector<std::pair<std::uint16_t, int>> want = {{0xD00F, 0x41}, {0xD00F, 0x42}};
  EXPECT_EQ(bus.writes, want);
  // hook.last is inclusive: $D00F belongs to the device, and $D010 is plain memory.
  EXPECT_EQ(m.memory[0xD010], 0x41);
  EXPECT_EQ(m.memory[0xD00F], 0x00);
}

// With sp at $01 the return address $0302 goes high byte first to $0101 and $0100, then sp wraps
// and the flags land at $01FF, leaving $FE.
TEST(Step, BrkPushesTheAddressTwoOnAndTheFlagsWithB) {
  Machine m;
  place(m, 0x0300, {0x00, 0xEA});
  place(m, 0xFFFE, {0x00, 0x80});
  m.pc = 0x0300;
  m.sp = 0x01; // the pushes wrap within page 1
  m.p = flag::unused | flag::carry;
  ASSERT_EQ(step(m), StepStatus::ok);
  EXPECT_EQ(m.pc, 0x8000);
  EXPECT_EQ(m.cycles, 7u);
  EXPECT_EQ(m.sp, 0xFE);
  EXPECT_EQ(m.memory[0x0101], 0x03);
  EXPECT_EQ(m.memory[0x0100], 0x02);
  // B appears in the pushed copy alone, and that copy is taken before the interrupt flag goes up.
  EXPECT_EQ(m.memory[0x01FF], flag::unused | flag::brk | flag::carry);
  EXPECT_EQ(m.p, flag::unused | flag::interrupt | flag::carry);
}

} // namespace
} // namespace chain65
