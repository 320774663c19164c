// Decimal-mode ADC and SBC for every accumulator, operand and carry, against
// a model of the NMOS 6502's decimal adder written from its published
// description (the digit-by-digit sequences of the 6502.org decimal mode
// tutorial), which holds for invalid BCD digits too:
//   ADC  AL = (A & $0F) + (B & $0F) + C; if AL >= $0A: AL = ((AL + 6) & $0F) + $10
//        S = (A & $F0) + (B & $F0) + AL  (unsigned for A and C, signed for N and V)
//        if S >= $A0: S += $60; A = S & $FF; C = S >= $100
//        N = bit 7 of the signed S; V = signed S outside -128..127;
//        Z = the binary sum A + B + C is 0 (mod 256)
//   SBC  AL = (A & $0F) - (B & $0F) + C - 1; if AL < 0: AL = ((AL - 6) & $0F) - $10
//        S = (A & $F0) - (B & $F0) + AL; if S < 0: S -= $60; A = S & $FF
//        N, V, Z and C as the binary subtraction sets them
#include <gtest/gtest.h>

#include <cstdint>

#include "cpu/machine.h"
#include "cpu/step.h"

namespace chain65 {
namespace {

struct Outcome {
  int a;
  bool n, v, z, c;
};

int low_sum(int a, int b, int c) {
  int al = (a & 0x0F) + (b & 0x0F) + c;
  return al >= 0x0A ? ((al + 0x06) & 0x0F) + 0x10 : al;
}

Outcome model_adc(int a, int b, int c) {
  const int al = low_sum(a, b, c);
  int s = (a & 0xF0) + (b & 0xF0) + al;
  if (s >= 0xA0)
    s += 0x60;
  // the signed sequence: the high digits as two's complement values
  auto as_signed = [](int v) { return (v & 0x80) ? (v & 0xF0) - 0x100 : (v & 0xF0); };
  const int signed_sum = as_signed(a) + as_signed(b) + al;
  return {s & 0xFF, (signed_sum & 0x80) != 0, signed_sum < -128 || signed_sum > 127,
          ((a + b + c) & 0xFF) == 0, s >= 0x100};
}

Outcome model_sbc(int a, int b, int c) {
  int al = (a & 0x0F) - (b & 0x0F) + c - 1;
  if (al < 0)
    al = ((al - 0x06) & 0x0F) - 0x10;
  int s = (a & 0xF0) - (b & 0xF0) + al;
  if (s < 0)
    s -= 0x60;
  const int binary = a - b - (1 - c);
  auto as_signed = [](int v) { return v >= 0x80 ? v - 0x100 : v; };
  const int signed_difference = as_signed(a) - as_signed(b) - (1 - c);
  return {s & 0xFF, (binary & 0x80) != 0, signed_difference < -128 || signed_difference > 127,
          (binary & 0xFF) == 0, binary >= 0};
}

// Runs `opcode #b` with A = a and the carry c in decimal mode.
Outcome run_immediate(Machine &m, std::uint8_t opcode, int a, int b, int c) {
  m.memory[0x0200] = opcode;
  m.memory[0x0201] = static_cast<std::uint8_t>(b);
  m.pc = 0x0200;
  m.a = static_cast<std::uint8_t>(a);
  m.p = static_cast<std::uint8_t>(flag::unused | flag::decimal | (c ? flag::carry : 0));
  m.cycles = 0;
  EXPECT_EQ(step(m), StepStatus::ok);
  EXPECT_EQ(m.cycles, 2u);
  return {m.a, (m.p & flag::negative) != 0, (m.p & flag::overflow) != 0, (m.p & flag::zero) != 0,
          (m.p & flag::carry) != 0};
}

void expect_all_inputs(std::uint8_t opcode, Outcome (*model)(int, int, int)) {
  Machine m;
  int wrong = 0;
  for (int c = 0; c < 2; ++c)
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) {
        const Outcome want = model(a, b, c);
        const Outcome got = run_immediate(m, opcode, a, b, c);
        if (got.a != want.a || got.n != want.n || got.v != want.v || got.z != want.z ||
            got.c != want.c) {
          if (++wrong <= 5)
            ADD_FAILURE() << "A=" << a << " B=" << b << " C=" << c << ": A " << got.a << " want "
                          << want.a << ", NVZC " << got.n << got.v << got.z << got.c << " want "
                          << want.n << want.v << want.z << want.c;
        }
      }
  EXPECT_EQ(wrong, 0);
}

TEST(DecimalMode, AdcMatchesTheNmosModelForAllInputs) {
  expect_all_inputs(0x69, model_adc);
}

TEST(DecimalMode, SbcMatchesTheNmosModelForAllInputs) {
  expect_all_inputs(0xE9, model_sbc);
}

// A few sums as the datasheet and the tutorial give them.
TEST(DecimalMode, KnownSums) {
  Machine m;
  EXPECT_EQ(run_immediate(m, 0x69, 0x58, 0x46, 1).a, 0x05); // 58 + 46 + 1 = 105
  EXPECT_TRUE(run_immediate(m, 0x69, 0x58, 0x46, 1).c);
  EXPECT_EQ(run_immediate(m, 0x69, 0x99, 0x01, 0).a, 0x00);
  EXPECT_FALSE(run_immediate(m, 0x69, 0x99, 0x01, 0).z); // Z from the binary sum $9A
  EXPECT_EQ(run_immediate(m, 0xE9, 0x46, 0x12, 1).a, 0x34);
  EXPECT_EQ(run_immediate(m, 0xE9, 0x12, 0x21, 1).a, 0x91); // 12 - 21 = -9: 91, borrow
  EXPECT_FALSE(run_immediate(m, 0xE9, 0x12, 0x21, 1).c);
}

} // namespace
} // namespace chain65
