/*
 * Writes a recorded run as text in one pass each over its sources, statements and symbols. The
 * position of a name in record.sources becomes its index, which the statement and symbol lines
 * then refer to.
 */
#include "output/debug_map.h"

#include "base/numeric_text.h"
#include "isa/instruction_table.h"
#include "state/assembler_state.h"
#include "state/run_record.h"

namespace chain65 {

namespace {

// Keeps only the low 16 bits, high byte first: 0x0801 gives "0801".
void put_word(std::string &text, unsigned value) {
  text.append(hex_pair(static_cast<std::uint8_t>(value >> 8)), 2)
      .append(hex_pair(static_cast<std::uint8_t>(value)), 2);
}

} // namespace

std::string debug_map_text(const AssemblerState &st, const RunRecord &record) {
  std::string text = "chain65 debug map 1\n";
  for (std::size_t i = 0; i < record.sources.size(); ++i) {
    const std::string &name = record.sources[i];
    text.append("file ").append(std::to_string(i)).append(" ");
    text.append(name.empty() ? "<stdin>" : st.host.name_as_found(name)).append("\n");
  }
  for (const RunRecord::Statement &s : record.statements) {
    // The end is exclusive: offsets 3 to 6 are three bytes. Statements that placed nothing, and
    // fills, get no line.
    const int count = s.object_end - s.object_start;
    if (count <= 0 || s.fill)
      continue;
    // Read only after the skip above, since an empty statement at the image's end has no byte
    // here.
    const auto first =
        static_cast<std::uint8_t>(record.image[static_cast<std::size_t>(s.object_start)]);
    const int cycles = s.instruction ? opcode_table[first].cycles : 0;
    text.append("statement ");
    put_word(text, s.address);
    text.append(" ").append(std::to_string(count));
    text.append(s.instruction ? " instruction " : " data ").append(std::to_string(cycles));
    text.append(" ").append(std::to_string(s.source)).append(" ").append(std::to_string(s.line));
    text.append("\n");
  }
  for (const RunRecord::Symbol &symbol : record.symbols) {
    text.append("symbol ").append(symbol.name).append(" ");
    put_word(text, symbol.value);
    text.append(symbol.global ? " global " : " local ");
    text.append(std::to_string(symbol.source)).append(" ").append(std::to_string(symbol.line));
    text.append("\n");
  }
  return text;
}

} // namespace chain65
