// The state of a simulated NMOS 6502: registers, flags, the cycle count and
// 64 KiB of memory, with devices hooked in at chosen addresses. Plain data:
// each simulation owns one, and nothing else is shared between runs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace chain65 {

// The bits of the status register P.
namespace flag {
inline constexpr std::uint8_t carry = 0x01;
inline constexpr std::uint8_t zero = 0x02;
inline constexpr std::uint8_t interrupt = 0x04;
inline constexpr std::uint8_t decimal = 0x08;
inline constexpr std::uint8_t brk = 0x10;    // only in a copy of P pushed by BRK or PHP
inline constexpr std::uint8_t unused = 0x20; // reads as 1
inline constexpr std::uint8_t overflow = 0x40;
inline constexpr std::uint8_t negative = 0x80;
} // namespace flag

// A device answering reads and writes of the addresses first..last in place
// of memory. Either callback may be null: that access then goes to memory.
struct DeviceHook {
  std::uint16_t first = 0;
  std::uint16_t last = 0;
  void *context = nullptr;
  std::uint8_t (*read)(void *context, std::uint16_t address) = nullptr;
  void (*write)(void *context, std::uint16_t address, std::uint8_t value) = nullptr;
};

// One simulated 6502 and its memory: what a step reads and changes.
struct Machine {
  std::uint8_t a = 0;
  std::uint8_t x = 0;
  std::uint8_t y = 0;
  std::uint8_t sp = 0xFD;
  std::uint8_t p = flag::unused | flag::interrupt; // B is never held here
  std::uint16_t pc = 0;
  std::uint64_t cycles = 0;
  std::array<std::uint8_t, 0x10000> memory{};
  // How many devices cover some address of each page: accesses to a page
  // without one go straight to memory.
  std::array<std::uint8_t, 256> device_pages{};
  std::vector<DeviceHook> devices;
};

// Hooks `device` in; a later device covering the same address comes first.
void add_device(Machine &m, const DeviceHook &device);

// The byte at `address` as a read by the CPU sees it (a device or memory).
std::uint8_t read_device(Machine &m, std::uint16_t address);
// Writes `value` to `address` as the CPU does (a device or memory).
void write_device(Machine &m, std::uint16_t address, std::uint8_t value);

// A read by the CPU.
inline std::uint8_t bus_read(Machine &m, std::uint16_t address) {
  if (m.device_pages[address >> 8] != 0) [[unlikely]]
    return read_device(m, address);
  return m.memory[address];
}

// A write by the CPU.
inline void bus_write(Machine &m, std::uint16_t address, std::uint8_t value) {
  if (m.device_pages[address >> 8] != 0) [[unlikely]]
    return write_device(m, address, value);
  m.memory[address] = value;
}

} // namespace chain65
