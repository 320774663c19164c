#include "encoding/instruction_emitter.h"

#include <cstring>

#include "base/numeric_text.h"
#include "encoding/opcode_table.h"
#include "encoding/operand_parser.h"
#include "fixups/replace_tables.h"
#include "output/object_image.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// The immediate forms of the index register loads and compares lie 8 below
// the column that the other immediate forms take.
void adjust_immediate(AssemblerState &st) {
  const auto &word = st.instruction;
  if (st.addr_mode == Int16(mode::immediate) &&
      (word == "LDY" || word == "LDX" || word == "CPY" || word == "CPX"))
    st.opcode = static_cast<std::uint8_t>(st.opcode - 8);
}

// The code field, whole, in field[0..14): address, opcode and operand bytes,
// blanks where the instruction has fewer bytes.
void form_code_field(char *field, Int16 address, std::uint8_t opcode, Int16 operand,
                     int operand_count) {
  fill_blanks(field, 14);
  put_hex_pair(field, address.high_byte());
  put_hex_pair(field + 2, address.low_byte());
  put_hex_pair(field + 5, opcode);
  if (operand_count >= 1)
    put_hex_pair(field + 8, operand.low_byte());
  if (operand_count == 2)
    put_hex_pair(field + 11, operand.high_byte());
}

} // namespace

void emit_instruction(AssemblerState &st) {
  const int operand_count = operand_bytes(st.addr_mode);
  // The values are taken first: a character or byte stored could, to the
  // compiler, change any of them.
  const Int16 address = st.address;
  const std::uint8_t opcode = st.opcode;
  const Int16 operand = st.operator_;
  const int loc = st.object_loc.value();
  // The field goes into list_line at once; its length grows in three steps,
  // each before the byte after it is stored, so that an object code overflow
  // reports the field as far as it got.
  ShortString<80> &code = st.list_line;
  const int start = code.length();
  if (const int room = code.capacity - start; room >= 14) {
    form_code_field(code.data() + start, address, opcode, operand, operand_count);
  } else {
    char field[14];
    form_code_field(field, address, opcode, operand, operand_count);
    std::memcpy(code.data() + start, field, static_cast<std::size_t>(room));
  }
  // loc from 0 to the last place where all the bytes fit, by one compare.
  if (static_cast<unsigned>(loc) <= static_cast<unsigned>(object_capacity - 1 - operand_count)) {
    // The common case: every byte fits.
    std::uint8_t *bytes = st.object_code.data() + loc;
    bytes[0] = opcode;
    if (operand_count >= 1)
      bytes[1] = operand.low_byte();
    if (operand_count == 2)
      bytes[2] = operand.high_byte();
    st.address = address + (1 + operand_count);
    st.object_loc = Int16(loc + 1 + operand_count);
  } else {
    code.take_first(start + 5);
    store_object_byte(st, st.object_loc, st.opcode);
    code.take_first(start + 8);
    ++st.address;
    ++st.object_loc;
    if (operand_count >= 1)
      store_object_byte(st, st.object_loc, st.operator_.low_byte());
    if (operand_count == 2)
      store_object_byte(st, st.object_loc + 1, st.operator_.high_byte());
    st.address += operand_count;
    st.object_loc += operand_count;
  }
  code.take_first(start + 14);
}

bool assemble_instruction(AssemblerState &st) {
  find_opcode(st);
  if (st.opcode == 255)
    return false;
  assemble_mnemonic(st);
  return true;
}

// Flattened: the operand parser, the symbol lookup and the emitter run once
// per instruction, and as calls they cost more than their work; the ends of
// a run (fatal_error, io_stop) stay out of line.
[[gnu::flatten]] void assemble_mnemonic(AssemblerState &st) {
  const bool unresolved = parse_operand(st);
  adjust_immediate(st);
  const int code = st.addr_mode.value();
  if (code != mode::implied && code != mode::relative)
    st.opcode = static_cast<std::uint8_t>((st.opcode + code) & 0xFF);
  if (st.checks)
    st.checks->instruction(st);
  if (unresolved) {
    ReplaceEntry &entry =
        add_local_replace(st, st.object_loc + 1, st.pending_label, st.addr_mode, st.line_number);
    if (st.checks)
      st.checks->fixup_recorded(st, entry);
  }
  emit_instruction(st);
}

} // namespace chain65
