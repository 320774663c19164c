#include "sim/trace.h"

#include <cstring>

#include "base/numeric_text.h"
#include "base/run_end.h"
#include "isa/instruction_table.h"
#include "sim/program_image.h"
#include "sim/text_input.h"

namespace chain65 {

void append_trace_line(std::string &out, const Machine &m, const AddressNames &names,
                       const DebugMap &map) {
  // The bytes as memory holds them: a device's read could change its state.
  const std::uint8_t bytes[3] = {m.memory[m.pc], m.memory[static_cast<std::uint16_t>(m.pc + 1)],
                                 m.memory[static_cast<std::uint16_t>(m.pc + 2)]};
  const std::uint8_t size = opcode_info(bytes[0]).bytes;
  char code[9] = "        ";
  for (std::uint8_t i = 0; i < (size == 0 ? 1 : size); ++i)
    put_hex_pair(code + 3 * i, bytes[i]);
  static constexpr char letters[] = "NV-BDIZC";
  char flags[9] = {};
  for (int bit = 0; bit < 8; ++bit) {
    const bool set = (m.p >> (7 - bit) & 1) != 0;
    flags[bit] = bit == 2 ? '-' : set ? letters[bit] : static_cast<char>(letters[bit] + 32);
  }
  // The instruction's text, with a name from a label file of any length,
  // goes between two fixed-size parts.
  char head[48];
  const int head_size = std::snprintf(head, sizeof head, "%10llu  %04X  %s  ",
                                      static_cast<unsigned long long>(m.cycles), m.pc, code);
  out.append(head, static_cast<std::size_t>(head_size));
  const std::string text = instruction_text(bytes, m.pc, names);
  out.append(text);
  if (text.size() < 16)
    out.append(16 - text.size(), ' ');
  char tail[48];
  const int tail_size = std::snprintf(tail, sizeof tail, "  A=%02X X=%02X Y=%02X SP=%02X %s", m.a,
                                      m.x, m.y, m.sp, flags);
  out.append(tail, static_cast<std::size_t>(tail_size));
  if (const auto place = map.statements.find(m.pc); place != map.statements.end())
    out.append("  ")
        .append(map.files[place->second.file])
        .append(":")
        .append(std::to_string(place->second.line));
  out.push_back('\n');
}

AddressNames read_label_file(const std::string &name, std::FILE *err) {
  // Far more than the names of 64 KiB of addresses: an endless file is read no further.
  const TextInput input = read_text_input(name, std::size_t{1} << 24, err);
  if (input.too_large) {
    std::fprintf(err, "chain65-sim: '%s' holds more than 16 MiB: no label file\n", name.c_str());
    throw RunEnd{simulator_error_status};
  }
  if (input.failed) {
    std::fprintf(err, "chain65-sim: cannot read '%s'\n", name.c_str());
    throw RunEnd{simulator_error_status};
  }
  return parse_vice_labels(input.text);
}

} // namespace chain65
