#include "encoding/instruction_emitter.h"

#include <cstring>

#include "base/numeric_text.h"
#include "encoding/opcode_table.h"
#include "encoding/operand_parser.h"
#include "fixups/replace_tables.h"
#include "output/object_image.h"
#include "state/assembler_state.h"

namespace chain65 {

// The immediate forms of the index register loads and compares lie 8 below
// the column that the other immediate forms take.
void adjust_immediate(AssemblerState &st) {
  const auto &word = st.instruction;
  if ((word == "LDY" || word == "LDX" || word == "CPY" || word == "CPX") &&
      st.addr_mode == Int16(mode::immediate))
    st.opcode = static_cast<std::uint8_t>(st.opcode - 8);
}

namespace {

void put_hex_byte(char *to, std::uint8_t b) {
  std::memcpy(to, hex_pair(b), 2);
}

} // namespace

void emit_instruction(AssemblerState &st) {
  // The code field: address, opcode and operand bytes, blanks where the
  // instruction has fewer bytes. It goes into list_line in three pieces, each
  // before the byte after it is stored, so that an object code overflow
  // reports the field as far as it got.
  char field[14];
  fill_blanks(field, sizeof field);
  put_hex_byte(field, st.address.high_byte());
  put_hex_byte(field + 2, st.address.low_byte());
  put_hex_byte(field + 5, st.opcode);
  st.list_line.append(std::string_view(field, 5));
  store_object_byte(st, st.object_loc, st.opcode);
  st.list_line.append(std::string_view(field + 5, 3));
  ++st.address;
  ++st.object_loc;
  const std::uint8_t low = st.operator_.low_byte();
  const std::uint8_t high = st.operator_.high_byte();
  switch (operand_bytes(st.addr_mode)) {
  case 1:
    store_object_byte(st, st.object_loc, low);
    put_hex_byte(field + 8, low);
    st.address += 1;
    st.object_loc += 1;
    break;
  case 2:
    store_object_byte(st, st.object_loc, low);
    store_object_byte(st, st.object_loc + 1, high);
    put_hex_byte(field + 8, low);
    put_hex_byte(field + 11, high);
    st.address += 2;
    st.object_loc += 2;
    break;
  default:
    break;
  }
  st.list_line.append(std::string_view(field + 8, 6));
}

bool assemble_instruction(AssemblerState &st) {
  find_opcode(st);
  if (st.opcode == 255)
    return false;
  const bool unresolved = parse_operand(st);
  adjust_immediate(st);
  const int code = st.addr_mode.value();
  if (code != mode::implied && code != mode::relative)
    st.opcode = static_cast<std::uint8_t>((st.opcode + code) & 0xFF);
  if (st.checks)
    st.checks->instruction(st);
  if (unresolved)
    add_local_replace(st, st.object_loc + 1, st.pending_label, st.addr_mode, st.line_number);
  emit_instruction(st);
  return true;
}

} // namespace chain65
