#include "encoding/instruction_emitter.h"

#include "encoding/operand_parser.h"
#include "fixups/replace_tables.h"
#include "run/assembler_state.h"
#include "run/object_image.h"
#include "run/opcode_table.h"

namespace chain65 {

void list_hex_byte(AssemblerState &st, std::uint8_t b) {
  static constexpr char digits[] = "0123456789ABCDEF";
  st.list_line.append(digits[b >> 4]);
  st.list_line.append(digits[b & 15]);
}

void list_hex_word(AssemblerState &st, Int16 w) {
  list_hex_byte(st, w.high_byte());
  list_hex_byte(st, w.low_byte());
}

// The immediate forms of the index register loads and compares lie 8 below
// the column that the other immediate forms take.
void adjust_immediate(AssemblerState &st) {
  const auto &word = st.instruction;
  if ((word == "LDY" || word == "LDX" || word == "CPY" || word == "CPX") &&
      st.addr_mode == Int16(mode::immediate))
    st.opcode = static_cast<std::uint8_t>(st.opcode - 8);
}

void emit_instruction(AssemblerState &st) {
  list_hex_word(st, st.address);
  st.list_line.append(' ');
  store_object_byte(st, st.object_loc, st.opcode);
  list_hex_byte(st, st.opcode);
  st.list_line.append(' ');
  ++st.address;
  ++st.object_loc;
  const std::uint8_t low = st.operator_.low_byte();
  const std::uint8_t high = st.operator_.high_byte();
  switch (operand_bytes(st.addr_mode)) {
  case 1:
    store_object_byte(st, st.object_loc, low);
    list_hex_byte(st, low);
    st.list_line.append_blanks(4);
    st.address += 1;
    st.object_loc += 1;
    break;
  case 2:
    store_object_byte(st, st.object_loc, low);
    store_object_byte(st, st.object_loc + 1, high);
    list_hex_byte(st, low);
    st.list_line.append(' ');
    list_hex_byte(st, high);
    st.list_line.append(' ');
    st.address += 2;
    st.object_loc += 2;
    break;
  default:
    st.list_line.append_blanks(6);
    break;
  }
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
  if (unresolved)
    add_local_replace(st, st.object_loc + 1, st.pending_label, st.addr_mode, st.line_number);
  emit_instruction(st);
  return true;
}

} // namespace chain65
