#include "disasm/disassembler.h"

#include <map>
#include <optional>

#include "base/numeric_text.h"
#include "isa/instruction_table.h"

namespace chain65 {

namespace {

// The assembler's table sizes, less a margin, that a source it is to
// assemble in one file must stay within.
constexpr std::size_t local_label_room = 190; // local symbols of one file: 200
constexpr std::size_t global_name_room = 990; // global symbols: 1000
constexpr std::size_t fixup_room = 390;       // fix-ups of one file: 400

// a, b and c one after another (GCC 12 warns wrongly of a literal + a string).
std::string join(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string text;
  text.reserve(a.size() + b.size() + c.size());
  return text.append(a).append(b).append(c);
}

std::string hex_byte_text(std::uint8_t value) {
  return std::string(hex_pair(value), 2);
}

std::string hex_word_text(std::uint16_t value) {
  return hex_byte_text(static_cast<std::uint8_t>(value >> 8)) +
         hex_byte_text(static_cast<std::uint8_t>(value));
}

std::string number_text(std::uint16_t value, bool two_digits) {
  return join("$",
              two_digits ? hex_byte_text(static_cast<std::uint8_t>(value)) : hex_word_text(value));
}

std::uint16_t branch_target(std::uint16_t pc, std::uint8_t displacement) {
  return static_cast<std::uint16_t>(pc + 2 + static_cast<std::int8_t>(displacement));
}

// The operand text of `mode` around `value` (already a name or a number).
std::string operand_in_mode(CpuMode mode, const std::string &value) {
  switch (mode) {
  case CpuMode::accumulator:
    return "A";
  case CpuMode::immediate:
    return join("#", value);
  case CpuMode::zero_page_x:
  case CpuMode::absolute_x:
    return join(value, ",X");
  case CpuMode::zero_page_y:
  case CpuMode::absolute_y:
    return join(value, ",Y");
  case CpuMode::indirect:
    return join("(", value, ")");
  case CpuMode::indexed_indirect:
    return join("(", value, ",X)");
  case CpuMode::indirect_indexed:
    return join("(", value, "),Y");
  case CpuMode::implied:
  case CpuMode::none:
    return "";
  default:
    return value;
  }
}

bool zero_page_mode(CpuMode mode) {
  return mode == CpuMode::zero_page || mode == CpuMode::zero_page_x ||
         mode == CpuMode::zero_page_y || mode == CpuMode::indexed_indirect ||
         mode == CpuMode::indirect_indexed || mode == CpuMode::immediate;
}

// One statement of a disassembled image.
struct Unit {
  std::uint16_t address = 0;
  std::size_t offset = 0; // of its first byte in the image
  std::uint8_t size = 1;
  bool instruction = false; // false: DC bytes
  std::string operand;      // of an instruction
  std::string comment;      // of DC bytes that might look like an instruction
};

// A statement line: label in column 1, the operation in column 10, the
// operand in column 15, a comment after it; at most 72 characters, well
// within the 80 that the assembler reads of a line.
std::string statement(const std::string &label, std::string_view operation,
                      const std::string &operand, const std::string &comment = {}) {
  std::string line = label;
  line.resize(9, ' ');
  line.append(operation);
  if (!operand.empty() || !comment.empty()) {
    line.resize(14, ' ');
    line += operand;
  }
  if (!comment.empty()) {
    if (line.size() < 31)
      line.resize(31, ' ');
    line.append(" ; ").append(comment);
  }
  return line + "\n";
}

// The names an image's source defines and how many fix-ups it makes, held
// within what one source file of the assembler can take.
struct Disassembly {
  const std::vector<std::uint8_t> &image;
  std::uint16_t load;
  std::vector<Unit> units;
  std::map<std::size_t, std::size_t> unit_at;  // image offset -> index of the unit starting there
  std::map<std::uint16_t, std::string> labels; // in the image, on the unit at the address
  std::map<std::string, std::uint16_t> names_first; // GEQU before the code
  std::map<std::string, std::uint16_t> names_last;  // GEQU after the code: forward references
  std::size_t fixups = 0;

  std::size_t global_names() const { return names_first.size() + names_last.size(); }

  // The offset in the image of `address`, or none outside it.
  std::optional<std::size_t> offset_of(std::uint16_t address) const {
    const std::size_t offset = static_cast<std::uint16_t>(address - load);
    if (offset >= image.size())
      return std::nullopt;
    return offset;
  }

  // A local label on the unit at `address`, when one starts there and the
  // table has room; else empty.
  std::string label_for(std::uint16_t address) {
    if (const auto found = labels.find(address); found != labels.end())
      return found->second;
    const auto offset = offset_of(address);
    if (!offset || !unit_at.count(*offset) || labels.size() >= local_label_room)
      return {};
    return labels[address] = join("L", hex_word_text(address));
  }

  // A global name for `value` in `table`; empty when there is no room.
  std::string global_name(std::map<std::string, std::uint16_t> &table, const std::string &name,
                          std::uint16_t value) {
    if (!table.count(name) && global_names() >= global_name_room)
      return {};
    table[name] = value;
    return name;
  }
};

// Bytes that the sweep cannot take as an instruction become a DC unit.
Unit data_unit(std::uint16_t address, std::size_t offset, std::uint8_t size, std::string comment) {
  Unit unit;
  unit.address = address;
  unit.offset = offset;
  unit.size = size;
  unit.comment = std::move(comment);
  return unit;
}

// The instructions in order, each byte that starts none a unit of its own.
void sweep(Disassembly &d) {
  for (std::size_t offset = 0; offset < d.image.size();) {
    const auto address = static_cast<std::uint16_t>(d.load + offset);
    const OpcodeInfo &info = opcode_info(d.image[offset]);
    const std::size_t left = d.image.size() - offset;
    d.unit_at[offset] = d.units.size();
    if (info.bytes == 0) {
      d.units.push_back(data_unit(address, offset, 1, {}));
      offset += 1;
    } else if (info.bytes > left) {
      d.units.push_back(data_unit(address, offset, static_cast<std::uint8_t>(left),
                                  std::string(info.mnemonic) + " cut by the image's end"));
      offset += left;
    } else {
      Unit unit = data_unit(address, offset, info.bytes, {});
      unit.instruction = true;
      d.units.push_back(unit);
      offset += info.bytes;
    }
  }
}

// Turns an instruction into DC bytes, saying why.
void make_data(Unit &unit, const OpcodeInfo &info, const std::string &why) {
  unit.instruction = false;
  unit.comment = std::string(info.mnemonic) + ": " + why;
}

// The operand of each instruction, in the form from which chain65 forms
// the same opcode and bytes; an instruction it cannot write becomes DC.
void choose_operands(Disassembly &d) {
  for (Unit &unit : d.units) {
    if (!unit.instruction)
      continue;
    const std::uint8_t *bytes = d.image.data() + unit.offset;
    const OpcodeInfo &info = opcode_info(bytes[0]);
    const std::uint16_t word = unit.size == 3 ? static_cast<std::uint16_t>(bytes[1] | bytes[2] << 8)
                                              : bytes[unit.size == 2 ? 1 : 0];
    const bool jump = info.mnemonic == "JMP" || info.mnemonic == "JSR";
    std::string value;
    switch (info.mode) {
    case CpuMode::implied:
    case CpuMode::accumulator:
      break;
    case CpuMode::immediate:
    case CpuMode::zero_page:
    case CpuMode::zero_page_x:
      value = number_text(word, true);
      break;
    case CpuMode::zero_page_y:
      // The Y index takes the absolute,Y form for every instruction but LDX.
      if (info.mnemonic != "LDX") {
        make_data(unit, info, "no zero page,Y form in chain65");
        continue;
      }
      value = number_text(word, true);
      break;
    case CpuMode::absolute:
    case CpuMode::absolute_x:
    case CpuMode::absolute_y:
      if (info.mode == CpuMode::absolute && jump) {
        // A label for a target in the image; a forward one costs a fix-up.
        const auto target = d.offset_of(word);
        const bool forward = target && *target > unit.offset;
        if (!forward || d.fixups < fixup_room)
          value = d.label_for(word);
        if (!value.empty() && forward)
          ++d.fixups;
        if (value.empty())
          value = number_text(word, false);
      } else if (word > 0xFF || (info.mode == CpuMode::absolute_y && info.mnemonic != "LDX")) {
        // Above $FF, or Y-indexed (which never takes zero page but for LDX).
        value = number_text(word, false);
      } else {
        // A value of 0 to 255 takes zero page; a symbol defined further on
        // takes the absolute form, and its fix-up patches both bytes.
        if (d.fixups < fixup_room)
          value = d.global_name(d.names_last, join("W", hex_word_text(word)), word);
        if (value.empty()) {
          make_data(unit, info, "absolute below $100, no fix-up");
          continue;
        }
        ++d.fixups;
      }
      break;
    case CpuMode::indirect:
    case CpuMode::indexed_indirect:
    case CpuMode::indirect_indexed: {
      // An indirect operand is always read as a symbol: a name defined before the code.
      const bool zp = info.mode != CpuMode::indirect;
      value =
          d.global_name(d.names_first, join(zp ? "Z" : "V", number_text(word, zp).substr(1)), word);
      if (value.empty()) {
        make_data(unit, info, "the names are full");
        continue;
      }
      break;
    }
    case CpuMode::relative: {
      // A branch always takes a name and makes a fix-up.
      const std::uint16_t target = branch_target(unit.address, word);
      if (d.fixups < fixup_room) {
        value = d.label_for(target);
        if (value.empty() && !d.offset_of(target))
          value = d.global_name(d.names_first, join("L", hex_word_text(target)), target);
        if (value.empty())
          value = d.global_name(d.names_first, join("T", hex_word_text(target)), target);
      }
      if (value.empty()) {
        make_data(unit, info, "fix-ups or names full");
        continue;
      }
      ++d.fixups;
      break;
    }
    case CpuMode::none:
      break;
    }
    unit.operand = operand_in_mode(info.mode, value);
  }
}

void append_names(std::string &text, const std::map<std::string, std::uint16_t> &names) {
  for (const auto &[name, value] : names)
    text += statement(name, "GEQU", number_text(value, name[0] == 'Z'));
}

std::string dc_text(const std::uint8_t *bytes, std::size_t size) {
  std::string text = "H'";
  for (std::size_t i = 0; i < size; ++i)
    text += hex_byte_text(bytes[i]);
  return text + "'";
}

} // namespace

AddressNames parse_vice_labels(std::string_view text) {
  AddressNames names;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.remove_suffix(1);
    // "al C:XXXX .NAME"
    if (line.size() < 12 || !line.starts_with("al C:") || line.substr(9, 2) != " .")
      continue;
    unsigned value = 0;
    bool digits = true;
    for (char c : line.substr(5, 4)) {
      const int digit = digit_value(static_cast<unsigned char>(c), true);
      digits = digits && digit >= 0;
      value = value * 16 + static_cast<unsigned>(digit < 0 ? 0 : digit);
    }
    if (digits)
      names.try_emplace(static_cast<std::uint16_t>(value), line.substr(11));
  }
  return names;
}

std::string instruction_text(const std::uint8_t bytes[3], std::uint16_t pc,
                             const AddressNames &names) {
  const OpcodeInfo &info = opcode_info(bytes[0]);
  if (info.bytes == 0)
    return join("DC H'", hex_byte_text(bytes[0]), "'");
  std::uint16_t value =
      info.bytes == 3 ? static_cast<std::uint16_t>(bytes[1] | bytes[2] << 8) : bytes[1];
  if (info.mode == CpuMode::relative)
    value = branch_target(pc, bytes[1]);
  std::string operand;
  if (info.bytes > 1) {
    const auto name = names.find(value);
    operand = info.mode != CpuMode::immediate && name != names.end()
                  ? name->second
                  : number_text(value, zero_page_mode(info.mode));
  }
  std::string text(info.mnemonic);
  operand = operand_in_mode(info.mode, operand);
  if (!operand.empty())
    text.append(" ").append(operand);
  return text;
}

std::string disassemble_image(const std::vector<std::uint8_t> &image, std::uint16_t load) {
  Disassembly d{image, load, {}, {}, {}, {}, {}, 0};
  sweep(d);
  choose_operands(d);
  std::string text = "; " + std::to_string(image.size()) + " bytes at " + number_text(load, false) +
                     ", disassembled by chain65-sim\n";
  append_names(text, d.names_first);
  text += statement("ORIGIN", "ORG", number_text(load, false));
  for (std::size_t i = 0; i < d.units.size();) {
    const Unit &unit = d.units[i];
    const auto label = d.labels.find(unit.address);
    const std::string name = label == d.labels.end() ? std::string() : label->second;
    if (unit.instruction) {
      text += statement(name, opcode_info(image[unit.offset]).mnemonic, unit.operand);
      ++i;
      continue;
    }
    // Bytes that start no instruction go together, up to a label or a
    // comment, eight to a line.
    std::size_t size = unit.size, next = i + 1;
    while (unit.comment.empty() && next < d.units.size() && !d.units[next].instruction &&
           d.units[next].comment.empty() && size < 8 && !d.labels.count(d.units[next].address)) {
      size += d.units[next].size;
      ++next;
    }
    text += statement(name, "DC", dc_text(image.data() + unit.offset, size),
                      unit.comment.empty() ? std::string("no instruction") : unit.comment);
    i = next;
  }
  append_names(text, d.names_last);
  text += statement("", "END", "");
  return text;
}

} // namespace chain65
