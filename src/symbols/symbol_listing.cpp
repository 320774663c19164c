#include "symbols/symbol_listing.h"

#include "output/listing_line.h"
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
    st.list_line = table[i].name;
    st.list_line.append_blanks(12 - st.list_line.length());
    st.list_line.append('$');
    list_hex_word(st, table[i].value);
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
