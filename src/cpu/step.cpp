#include "cpu/step.h"

#include <array>
#include <string_view>
#include <utility>

#include "base/numeric_text.h"
#include "isa/instruction_table.h"

namespace chain65 {

namespace {

// The documented instructions, for the dispatch on what an opcode does.
enum class Op : std::uint8_t {
  // clang-format off
  ADC, AND, ASL, BCC, BCS, BEQ, BIT, BMI, BNE, BPL, BRK, BVC, BVS, CLC, CLD, CLI, CLV, CMP, CPX,
  CPY, DEC, DEX, DEY, EOR, INC, INX, INY, JMP, JSR, LDA, LDX, LDY, LSR, NOP, ORA, PHA, PHP, PLA,
  PLP, ROL, ROR, RTI, RTS, SBC, SEC, SED, SEI, STA, STX, STY, TAX, TAY, TSX, TXA, TXS, TYA, none
  // clang-format on
};

constexpr std::string_view op_names[] = {
    "ADC", "AND", "ASL", "BCC", "BCS", "BEQ", "BIT", "BMI", "BNE", "BPL", "BRK", "BVC",
    "BVS", "CLC", "CLD", "CLI", "CLV", "CMP", "CPX", "CPY", "DEC", "DEX", "DEY", "EOR",
    "INC", "INX", "INY", "JMP", "JSR", "LDA", "LDX", "LDY", "LSR", "NOP", "ORA", "PHA",
    "PHP", "PLA", "PLP", "ROL", "ROR", "RTI", "RTS", "SBC", "SEC", "SED", "SEI", "STA",
    "STX", "STY", "TAX", "TAY", "TSX", "TXA", "TXS", "TYA"};

// Each opcode's instruction, by its mnemonic in the instruction table.
constexpr std::array<Op, 256> operations = [] {
  std::array<Op, 256> ops{};
  for (int code = 0; code < 256; ++code) {
    ops[code] = Op::none;
    for (std::size_t i = 0; i < std::size(op_names); ++i)
      if (opcode_table[code].mnemonic == op_names[i])
        ops[code] = static_cast<Op>(i);
  }
  return ops;
}();

// Where an instruction's operand is, and whether forming the address
// crossed a page (which costs an indexed read, or a taken branch, a cycle).
struct Operand {
  std::uint16_t address;
  bool crossed;
};

std::uint16_t word_at(Machine &m, std::uint16_t address) {
  return static_cast<std::uint16_t>(bus_read(m, address) |
                                    bus_read(m, static_cast<std::uint16_t>(address + 1)) << 8);
}

// A pointer on the zero page: its high byte wraps to $00 after $FF.
std::uint16_t zero_page_word(Machine &m, std::uint8_t address) {
  return static_cast<std::uint16_t>(bus_read(m, address) |
                                    bus_read(m, static_cast<std::uint8_t>(address + 1)) << 8);
}

Operand indexed(std::uint16_t base, std::uint8_t index) {
  const auto address = static_cast<std::uint16_t>(base + index);
  return {address, (address ^ base) > 0xFF};
}

// The operand of the instruction at `pc` in `mode`.
Operand operand_of(Machine &m, CpuMode mode, std::uint16_t pc) {
  const auto at = static_cast<std::uint16_t>(pc + 1);
  switch (mode) {
  case CpuMode::immediate:
    return {at, false};
  case CpuMode::zero_page:
    return {bus_read(m, at), false};
  case CpuMode::zero_page_x:
    return {static_cast<std::uint8_t>(bus_read(m, at) + m.x), false};
  case CpuMode::zero_page_y:
    return {static_cast<std::uint8_t>(bus_read(m, at) + m.y), false};
  case CpuMode::absolute:
    return {word_at(m, at), false};
  case CpuMode::absolute_x:
    return indexed(word_at(m, at), m.x);
  case CpuMode::absolute_y:
    return indexed(word_at(m, at), m.y);
  case CpuMode::indirect: {
    // The pointer's high byte is read from the same page as its low byte:
    // JMP ($12FF) takes the target's high byte from $1200.
    const std::uint16_t pointer = word_at(m, at);
    const auto high = static_cast<std::uint16_t>((pointer & 0xFF00) | ((pointer + 1) & 0x00FF));
    return {static_cast<std::uint16_t>(bus_read(m, pointer) | bus_read(m, high) << 8), false};
  }
  case CpuMode::indexed_indirect:
    return {zero_page_word(m, static_cast<std::uint8_t>(bus_read(m, at) + m.x)), false};
  case CpuMode::indirect_indexed:
    return indexed(zero_page_word(m, bus_read(m, at)), m.y);
  case CpuMode::relative: {
    const auto next = static_cast<std::uint16_t>(pc + 2);
    const auto target =
        static_cast<std::uint16_t>(next + static_cast<std::int8_t>(bus_read(m, at)));
    return {target, (target ^ next) > 0xFF};
  }
  default:
    return {0, false};
  }
}

void set_nz(Machine &m, std::uint8_t value) {
  m.p = static_cast<std::uint8_t>((m.p & ~(flag::negative | flag::zero)) | (value & 0x80) |
                                  (value == 0 ? flag::zero : 0));
}

void set_flag(Machine &m, std::uint8_t bit, bool on) {
  m.p = static_cast<std::uint8_t>(on ? m.p | bit : m.p & ~bit);
}

// A read of the operand: an index that crossed a page costs a cycle.
std::uint8_t load(Machine &m, Operand operand) {
  m.cycles += operand.crossed;
  return bus_read(m, operand.address);
}

void push(Machine &m, std::uint8_t value) {
  bus_write(m, static_cast<std::uint16_t>(0x100 | m.sp), value);
  --m.sp;
}

std::uint8_t pull(Machine &m) {
  ++m.sp;
  return bus_read(m, static_cast<std::uint16_t>(0x100 | m.sp));
}

void push_word(Machine &m, std::uint16_t value) {
  push(m, static_cast<std::uint8_t>(value >> 8));
  push(m, static_cast<std::uint8_t>(value));
}

std::uint16_t pull_word(Machine &m) {
  const std::uint8_t low = pull(m);
  return static_cast<std::uint16_t>(low | pull(m) << 8);
}

// P as pulled by PLP and RTI: B is no flag, bit 5 always reads as 1.
void set_p(Machine &m, std::uint8_t value) {
  m.p = static_cast<std::uint8_t>((value & ~flag::brk) | flag::unused);
}

// ADC. In decimal mode the NMOS chip adds digit by digit, adjusting the low
// digit before the high one is added; N and V come from the sum before the
// high digit's adjustment, Z from the binary sum, C from the adjusted one.
void add(Machine &m, std::uint8_t value) {
  const unsigned carry = m.p & flag::carry;
  const unsigned binary = m.a + value + carry;
  if ((m.p & flag::decimal) == 0) {
    set_flag(m, flag::carry, binary > 0xFF);
    set_flag(m, flag::overflow, (~(m.a ^ value) & (m.a ^ binary) & 0x80) != 0);
    m.a = static_cast<std::uint8_t>(binary);
    set_nz(m, m.a);
    return;
  }
  unsigned sum = (m.a & 0x0F) + (value & 0x0F) + carry;
  if (sum > 0x09)
    sum += 0x06;
  sum = (sum > 0x0F ? 0x10 : 0) + (sum & 0x0F) + (m.a & 0xF0) + (value & 0xF0);
  set_flag(m, flag::zero, (binary & 0xFF) == 0);
  set_flag(m, flag::negative, (sum & 0x80) != 0);
  set_flag(m, flag::overflow, (~(m.a ^ value) & (m.a ^ sum) & 0x80) != 0);
  if ((sum & 0x1F0) > 0x90)
    sum += 0x60;
  set_flag(m, flag::carry, (sum & 0xFF0) > 0xF0);
  m.a = static_cast<std::uint8_t>(sum);
}

// SBC. The flags are those of the binary subtraction in either mode; in
// decimal mode the NMOS chip adjusts each digit that borrowed.
void subtract(Machine &m, std::uint8_t value) {
  const unsigned borrow = (m.p & flag::carry) ? 0 : 1;
  const unsigned binary = m.a - value - borrow;
  std::uint8_t result = static_cast<std::uint8_t>(binary);
  if (m.p & flag::decimal) {
    unsigned low = (m.a & 0x0F) - (value & 0x0F) - borrow;
    unsigned high = (m.a & 0xF0) - (value & 0xF0);
    if (low & 0x10) {
      low -= 0x06;
      high -= 0x10;
    }
    if (high & 0x100)
      high -= 0x60;
    result = static_cast<std::uint8_t>((high & 0xF0) | (low & 0x0F));
  }
  set_flag(m, flag::carry, binary < 0x100);
  set_flag(m, flag::overflow, ((m.a ^ value) & (m.a ^ binary) & 0x80) != 0);
  set_nz(m, static_cast<std::uint8_t>(binary));
  m.a = result;
}

void compare(Machine &m, std::uint8_t reg, std::uint8_t value) {
  set_flag(m, flag::carry, reg >= value);
  set_nz(m, static_cast<std::uint8_t>(reg - value));
}

void branch(Machine &m, bool taken, Operand target) {
  if (!taken)
    return;
  m.cycles += 1 + target.crossed;
  m.pc = target.address;
}

// A shift or rotation of `value`; `carry_in` enters at the free end.
std::uint8_t shift_left(Machine &m, std::uint8_t value, bool carry_in) {
  set_flag(m, flag::carry, (value & 0x80) != 0);
  const auto result = static_cast<std::uint8_t>(value << 1 | carry_in);
  set_nz(m, result);
  return result;
}

std::uint8_t shift_right(Machine &m, std::uint8_t value, bool carry_in) {
  set_flag(m, flag::carry, (value & 0x01) != 0);
  const auto result = static_cast<std::uint8_t>(value >> 1 | carry_in << 7);
  set_nz(m, result);
  return result;
}

// A read-modify-write instruction: the chip writes the unchanged byte back
// before the result, which a device sees as two writes.
template <typename Change> void modify(Machine &m, CpuMode mode, Operand operand, Change change) {
  if (mode == CpuMode::accumulator) {
    m.a = change(m.a);
    return;
  }
  const std::uint8_t old = bus_read(m, operand.address);
  bus_write(m, operand.address, old);
  bus_write(m, operand.address, change(old));
}

// The instruction of opcode `code`, its mode and operation known when it
// is compiled: each opcode becomes code of its own, without the run-time
// choice of mode and operation.
template <std::uint8_t code> StepStatus run_opcode(Machine &m) {
  constexpr OpcodeInfo info = opcode_table[code];
  if constexpr (info.bytes == 0) {
    return StepStatus::illegal_opcode;
  } else {
    const std::uint16_t pc = m.pc;
    const Operand operand = operand_of(m, info.mode, pc);
    m.pc = static_cast<std::uint16_t>(pc + info.bytes);
    m.cycles += info.cycles;
    const bool carry = (m.p & flag::carry) != 0;
    switch (operations[code]) {
    case Op::ADC:
      add(m, load(m, operand));
      break;
    case Op::SBC:
      subtract(m, load(m, operand));
      break;
    case Op::AND:
      set_nz(m, m.a &= load(m, operand));
      break;
    case Op::ORA:
      set_nz(m, m.a |= load(m, operand));
      break;
    case Op::EOR:
      set_nz(m, m.a ^= load(m, operand));
      break;
    case Op::BIT: {
      const std::uint8_t value = load(m, operand);
      m.p = static_cast<std::uint8_t>((m.p & ~(flag::negative | flag::overflow | flag::zero)) |
                                      (value & (flag::negative | flag::overflow)) |
                                      ((m.a & value) == 0 ? flag::zero : 0));
      break;
    }
    case Op::CMP:
      compare(m, m.a, load(m, operand));
      break;
    case Op::CPX:
      compare(m, m.x, load(m, operand));
      break;
    case Op::CPY:
      compare(m, m.y, load(m, operand));
      break;
    case Op::LDA:
      set_nz(m, m.a = load(m, operand));
      break;
    case Op::LDX:
      set_nz(m, m.x = load(m, operand));
      break;
    case Op::LDY:
      set_nz(m, m.y = load(m, operand));
      break;
    case Op::STA:
      bus_write(m, operand.address, m.a);
      break;
    case Op::STX:
      bus_write(m, operand.address, m.x);
      break;
    case Op::STY:
      bus_write(m, operand.address, m.y);
      break;
    case Op::ASL:
      modify(m, info.mode, operand, [&](std::uint8_t v) { return shift_left(m, v, false); });
      break;
    case Op::ROL:
      modify(m, info.mode, operand, [&](std::uint8_t v) { return shift_left(m, v, carry); });
      break;
    case Op::LSR:
      modify(m, info.mode, operand, [&](std::uint8_t v) { return shift_right(m, v, false); });
      break;
    case Op::ROR:
      modify(m, info.mode, operand, [&](std::uint8_t v) { return shift_right(m, v, carry); });
      break;
    case Op::INC:
      modify(m, info.mode, operand, [&](std::uint8_t v) {
        set_nz(m, ++v);
        return v;
      });
      break;
    case Op::DEC:
      modify(m, info.mode, operand, [&](std::uint8_t v) {
        set_nz(m, --v);
        return v;
      });
      break;
    case Op::INX:
      set_nz(m, ++m.x);
      break;
    case Op::INY:
      set_nz(m, ++m.y);
      break;
    case Op::DEX:
      set_nz(m, --m.x);
      break;
    case Op::DEY:
      set_nz(m, --m.y);
      break;
    case Op::TAX:
      set_nz(m, m.x = m.a);
      break;
    case Op::TAY:
      set_nz(m, m.y = m.a);
      break;
    case Op::TXA:
      set_nz(m, m.a = m.x);
      break;
    case Op::TYA:
      set_nz(m, m.a = m.y);
      break;
    case Op::TSX:
      set_nz(m, m.x = m.sp);
      break;
    case Op::TXS:
      m.sp = m.x;
      break;
    case Op::BCC:
      branch(m, !carry, operand);
      break;
    case Op::BCS:
      branch(m, carry, operand);
      break;
    case Op::BNE:
      branch(m, (m.p & flag::zero) == 0, operand);
      break;
    case Op::BEQ:
      branch(m, (m.p & flag::zero) != 0, operand);
      break;
    case Op::BPL:
      branch(m, (m.p & flag::negative) == 0, operand);
      break;
    case Op::BMI:
      branch(m, (m.p & flag::negative) != 0, operand);
      break;
    case Op::BVC:
      branch(m, (m.p & flag::overflow) == 0, operand);
      break;
    case Op::BVS:
      branch(m, (m.p & flag::overflow) != 0, operand);
      break;
    case Op::CLC:
      set_flag(m, flag::carry, false);
      break;
    case Op::SEC:
      set_flag(m, flag::carry, true);
      break;
    case Op::CLD:
      set_flag(m, flag::decimal, false);
      break;
    case Op::SED:
      set_flag(m, flag::decimal, true);
      break;
    case Op::CLI:
      set_flag(m, flag::interrupt, false);
      break;
    case Op::SEI:
      set_flag(m, flag::interrupt, true);
      break;
    case Op::CLV:
      set_flag(m, flag::overflow, false);
      break;
    case Op::JMP:
      m.pc = operand.address;
      break;
    case Op::JSR:
      // The address pushed is that of the JSR's last byte.
      push_word(m, static_cast<std::uint16_t>(m.pc - 1));
      m.pc = operand.address;
      break;
    case Op::RTS:
      m.pc = static_cast<std::uint16_t>(pull_word(m) + 1);
      break;
    case Op::BRK:
      // BRK skips the byte after it: the address pushed is PC + 2.
      push_word(m, static_cast<std::uint16_t>(pc + 2));
      push(m, m.p | flag::brk | flag::unused);
      set_flag(m, flag::interrupt, true);
      m.pc = word_at(m, 0xFFFE);
      break;
    case Op::RTI:
      set_p(m, pull(m));
      m.pc = pull_word(m);
      break;
    case Op::PHA:
      push(m, m.a);
      break;
    case Op::PHP:
      push(m, m.p | flag::brk | flag::unused);
      break;
    case Op::PLA:
      set_nz(m, m.a = pull(m));
      break;
    case Op::PLP:
      set_p(m, pull(m));
      break;
    case Op::NOP:
    case Op::none:
      break;
    }
    return StepStatus::ok;
  }
}

using OpcodeRunner = StepStatus (*)(Machine &);

template <std::size_t... codes>
constexpr std::array<OpcodeRunner, 256> make_runners(std::index_sequence<codes...>) {
  return {&run_opcode<static_cast<std::uint8_t>(codes)>...};
}

// The code of each opcode, by its value.
constexpr std::array<OpcodeRunner, 256> runners = make_runners(std::make_index_sequence<256>{});

} // namespace

StepStatus step(Machine &m) {
  return runners[bus_read(m, m.pc)](m);
}

std::string illegal_opcode_text(const Machine &m) {
  std::string text("illegal opcode $");
  text.append(hex_pair(m.memory[m.pc]), 2).append(" at $");
  text.append(hex_pair(static_cast<std::uint8_t>(m.pc >> 8)), 2);
  return text.append(hex_pair(static_cast<std::uint8_t>(m.pc)), 2);
}

} // namespace chain65
