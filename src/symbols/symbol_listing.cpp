#include "symbols/symbol_listing.h"

#include "base/numeric_text.h"
#include "base/text_scan.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

template <typename Table>
void list_symbols(AssemblerState &st, std::string_view title, const Table &table, Int16 count,
                  bool closing_blank_line) {
  TextFile &out = st.print_flag ? st.list_file : st.console;
  end_line(st.host, out);
  write_text(st.host, out, title);
  end_line(st.host, out);
  end_line(st.host, out);
  for (Int16 i = 1; i < count; ++i) {
    // The name in a column of 12, "$" and the value in four hex digits, in
    // list_line as the steps name, blanks, "$" and hex word leave it.
    const SymbolEntry &entry = table[i];
    char *line = st.list_line.data();
    put_padded_12(line, entry.name.data(), entry.name.length());
    line[12] = '$';
    put_hex_pair(line + 13, entry.value.high_byte());
    put_hex_pair(line + 15, entry.value.low_byte());
    st.list_line.take_first(17);
    write_text(st.host, out, st.list_line.view());
    end_line(st.host, out);
  }
  if (closing_blank_line)
    end_line(st.host, out);
}

} // namespace

void list_local_symbols(AssemblerState &st) {
  list_symbols(st, "Local symbol table.", st.local_symbols, st.local_count, true);
}

void list_global_symbols(AssemblerState &st) {
  list_symbols(st, "Global symbol table.", st.global_symbols, st.global_count, false);
}

} // namespace chain65
