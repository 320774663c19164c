/*
 * Sends an access to the newest device that covers the address and has the callback needed, or
 * else to memory. bus_read and bus_write come here only for pages that add_device has counted.
 */
#include "cpu/machine.h"

namespace chain65 {

namespace {

// The device covering `address` that answers with `callback`, latest first.
template <typename Callback>
const DeviceHook *device_at(const Machine &m, std::uint16_t address,
                            Callback DeviceHook::*callback) {
  for (auto it = m.devices.rbegin(); it != m.devices.rend(); ++it)
    if (address >= it->first && address <= it->last && (*it).*callback != nullptr)
      return &*it;
  return nullptr;
}

} // namespace

void add_device(Machine &m, const DeviceHook &device) {
  m.devices.push_back(device);
  // A device at $12F0..$1305 counts in pages $12 and $13. The count stops at 255, since wrapping
  // to 0 would make the bus bypass the page's devices.
  for (unsigned page = device.first >> 8; page <= static_cast<unsigned>(device.last >> 8); ++page)
    if (m.device_pages[page] < 255)
      ++m.device_pages[page];
}

std::uint8_t read_device(Machine &m, std::uint16_t address) {
  if (const DeviceHook *d = device_at(m, address, &DeviceHook::read))
    return d->read(d->context, address);
  // Reached when the page has a device but none that reads this address.
  return m.memory[address];
}

void write_device(Machine &m, std::uint16_t address, std::uint8_t value) {
  if (const DeviceHook *d = device_at(m, address, &DeviceHook::write))
    return d->write(d->context, address, value);
  m.memory[address] = value;
}

} // namespace chain65
