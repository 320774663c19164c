// The object image: bytes for consecutive 6502 addresses, 22272 of them at
// most. Every byte placed or reserved goes through here, so nothing is ever
// stored beyond the image; the byte that would not fit stops the run.
#pragma once

#include <cstdint>

#include "base/int16.h"

namespace chain65 {

struct AssemblerState;

// Stops the run with "Object code overflow." when `index` lies past the image.
void check_object_room(AssemblerState &st, Int16 index);
// Stores byte at `index` of the image, after check_object_room.
void store_object_byte(AssemblerState &st, Int16 index, std::uint8_t byte);
// Stores at object_loc and advances object_loc and address by one.
void place_object_byte(AssemblerState &st, std::uint8_t byte);

} // namespace chain65
