// Emitting an instruction against the plain steps: the code field appended to
// list_line in three pieces, each byte stored through the object image's
// check, in order, up to the end of the image.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "base/numeric_text.h"
#include "encoding/instruction_emitter.h"
#include "output/object_image.h"
#include "state/addressing_modes.h"
#include "test_support.h"

namespace chain65 {
namespace {

using testing::StateFixture;

// Builds the 14-character code field: address at 0 to 3, opcode at 5, low operand byte at 8, high
// operand byte at 11, blanks between. Opcode $AD at $1000 with operand $1234 and two operand bytes
// gives "1000 AD 34 12 ". The order matters because a store may end the run: what was appended and
// counted up to that point is part of the result compared.
void plain_emit(AssemblerState &st) {
  char field[14];
  std::memset(field, ' ', sizeof field);
  auto hex = [&](int at, std::uint8_t b) { std::memcpy(field + at, hex_pair(b), 2); };
  hex(0, st.address.high_byte());
  hex(2, st.address.low_byte());
  hex(5, st.opcode);
  st.list_line.append(std::string_view(field, 5));
  store_object_byte(st, st.object_loc, st.opcode);
  st.list_line.append(std::string_view(field + 5, 3));
  ++st.address;
  ++st.object_loc;
  // The place already stands behind the opcode here, so a run that ends at an operand byte leaves
  // address and object_loc one further and eight characters appended.
  const int count = operand_bytes(st.addr_mode);
  if (count >= 1) {
    store_object_byte(st, st.object_loc, st.operator_.low_byte());
    hex(8, st.operator_.low_byte());
  }
  if (count == 2) {
    store_object_byte(st, st.object_loc + 1, st.operator_.high_byte());
    hex(11, st.operator_.high_byte());
  }
  st.address += count;
  st.object_loc += count;
  st.list_line.append(std::string_view(field + 8, 6));
}

struct Emitted {
  int status;
  std::string code_field;
  int address;
  int object_loc;
  std::string bytes; // the image around the place
};

TEST(InstructionEmitter, EmitsAsThePlainSteps) {
  // The same modes that the operand parser's mode tables expect.
  const int modes[] = {-8, -4, 0, 4, 8, 12, 16, 20, 36, 98, 99};
  std::mt19937 random(42);
  StateFixture f;
  for (int round = 0; round < 20000; ++round) {
    const int mode = modes[random() % std::size(modes)];
    // Half the rounds start 0 to 4 bytes before the end of the image, so that the opcode, the low
    // byte or the high byte can be the first one without room.
    const int loc = random() % 2 == 0 ? static_cast<int>(random() % object_capacity)
                                      : object_capacity - static_cast<int>(random() % 5);
    const Int16 address = static_cast<int>(random());
    const auto opcode = static_cast<std::uint8_t>(random());
    const Int16 operand = static_cast<int>(random());
    const std::string before(random() % 3 == 0 ? random() % 80 : 0, 'c');
    // Sets every input again before each call, since both emitters work on the one fixture.
    auto emit = [&](void (*how)(AssemblerState &)) {
      AssemblerState &st = f.st;
      st.addr_mode = mode;
      st.object_loc = loc;
      st.address = address;
      st.opcode = opcode;
      st.operator_ = operand;
      st.list_line = before;
      const int from = std::max(0, loc - 1);
      const int to = std::min(object_capacity, loc + 4);
      // The window runs from one byte before the place to one byte behind a three-byte
      // instruction, so a stray store beside it shows as well.
      for (int i = from; i < to; ++i)
        st.object_code[static_cast<std::size_t>(i)] = 0xEE;
      Emitted e;
      e.status = f.run_end_status([&] { how(st); });
      e.code_field = std::string(st.list_line.view());
      e.address = st.address.value();
      e.object_loc = st.object_loc.value();
      for (int i = from; i < to; ++i)
        e.bytes += static_cast<char>(st.object_code[static_cast<std::size_t>(i)]);
      return e;
    };
    const Emitted real = emit(emit_instruction);
    const Emitted plain = emit(plain_emit);
    const std::string where = "round " + std::to_string(round) + " mode " + std::to_string(mode) +
                              " at " + std::to_string(loc);
    ASSERT_EQ(real.status, plain.status) << where;
    ASSERT_EQ(real.code_field, plain.code_field) << where;
    ASSERT_EQ(real.address, plain.address) << where;
    ASSERT_EQ(real.object_loc, plain.object_loc) << where;
    ASSERT_EQ(real.bytes, plain.bytes) << where;
  }
}

} // namespace
} // namespace chain65
