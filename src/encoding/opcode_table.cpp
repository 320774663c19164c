/*
 * Fills opcode_table from a text file and builds opcode_index over it, which find_opcode then
 * searches for each mnemonic. Loading must therefore come before the first lookup.
 */
#include "encoding/opcode_table.h"

#include "base/numeric_text.h"
#include "state/assembler_state.h"

namespace chain65 {

void load_opcode_table(AssemblerState &st, const std::vector<std::string> &installed) {
  TextFile opcode_file;
  bind(opcode_file, "optable.dat");
  const int missing = open_if_exists(st.host, opcode_file, IoPlace::open_opcode_file);
  int code = missing;
  for (std::size_t i = 0; code != 0 && i < installed.size(); ++i) {
    opcode_file.name = installed[i]; // a path of the system, not cut as a name is
    code = open_if_exists(st.host, opcode_file, IoPlace::open_opcode_file);
  }
  // The code from optable.dat is reported, even if the installed copies failed in another way.
  if (code != 0)
    io_stop(st.host, missing, IoPlace::open_opcode_file, "optable.dat");
  st.opcode_file_name = opcode_file.name;
  for (Int16 i = 1; i <= Int16(decltype(st.opcode_table)::capacity); ++i) {
    ShortString<3> mnemonic(read_text(st.host, opcode_file, 3, IoPlace::open_opcode_file));
    ShortString<4> code(read_text(st.host, opcode_file, 4, IoPlace::open_opcode_file));
    skip_line(st.host, opcode_file, IoPlace::open_opcode_file);
    st.opcode_table[i].mnemonic = mnemonic;
    // Drops the separator in column 4: " $61" becomes "$61", which is stored as 97.
    code = substring(code, 2, 3);
    st.opcode_table[i].code = number_value(code);
  }
  // The identity is asked for by descriptor, so this must precede the close.
  st.opcode_file_id = st.host.file_id(opcode_file.fd);
  close_file(st.host, opcode_file, IoPlace::close_opcode_file);
  st.opcode_index.clear();
  for (Int16 i = 1; i <= Int16(decltype(st.opcode_table)::capacity); ++i) {
    const OpcodeEntry &entry = st.opcode_table[i];
    // 255 is find_opcode's answer for an unknown name, so such entries stay out of the index.
    if (entry.code.low_byte() != 255)
      st.opcode_index.add(entry.mnemonic, entry.code.low_byte());
  }
}

void find_opcode(AssemblerState &st) {
  st.opcode = st.opcode_index.find(st.instruction);
}

} // namespace chain65
