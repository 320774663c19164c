#include "encoding/opcode_table.h"

#include "base/numeric_text.h"
#include "state/assembler_state.h"

namespace chain65 {

void load_opcode_table(AssemblerState &st) {
  TextFile opcode_file;
  bind(opcode_file, "optable.dat");
  open_for_reading(st.host, opcode_file, IoPlace::open_opcode_file);
  for (Int16 i = 1; i <= Int16(decltype(st.opcode_table)::capacity); ++i) {
    ShortString<3> mnemonic(read_text(st.host, opcode_file, 3, IoPlace::open_opcode_file));
    ShortString<4> code(read_text(st.host, opcode_file, 4, IoPlace::open_opcode_file));
    skip_line(st.host, opcode_file, IoPlace::open_opcode_file);
    st.opcode_table[i].mnemonic = mnemonic;
    code = substring(code, 2, 3);
    st.opcode_table[i].code = number_value(code);
  }
  close_file(st.host, opcode_file, IoPlace::close_opcode_file);
  st.opcode_index.clear();
  for (Int16 i = 1; i <= Int16(decltype(st.opcode_table)::capacity); ++i) {
    const OpcodeEntry &entry = st.opcode_table[i];
    if (entry.code.low_byte() != 255)
      st.opcode_index.add(entry.mnemonic, entry.code.low_byte());
  }
}

void find_opcode(AssemblerState &st) {
  st.opcode = st.opcode_index.find(st.instruction);
}

} // namespace chain65
