/*
 * Puts code bytes into the image: placing goes through storing, and storing through the room
 * check, so an index is tested before the array is touched.
 */
#include "output/object_image.h"

#include "diagnostics/fatal_error.h"
#include "state/assembler_state.h"

namespace chain65 {

void check_object_room(AssemblerState &st, Int16 index) {
  // The sign is tested too, because a negative index cast to size_t would become a huge one.
  if (index.value() < 0 || index.value() >= object_capacity)
    fatal_error(st, ErrorCode::object_code_overflow);
}

void store_object_byte(AssemblerState &st, Int16 index, std::uint8_t byte) {
  check_object_room(st, index);
  st.object_code[static_cast<std::size_t>(index.value())] = byte;
}

void place_object_byte(AssemblerState &st, std::uint8_t byte) {
  store_object_byte(st, st.object_loc, byte);
  ++st.object_loc;
  ++st.address;
}

} // namespace chain65
