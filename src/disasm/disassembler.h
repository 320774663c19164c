// 6502 machine code as text in chain65's own syntax, read through the one
// instruction table: one instruction for a trace, or a whole image as a
// source that chain65 assembles back into the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace chain65 {

// Names for addresses, as a label file gives them.
using AddressNames = std::unordered_map<std::uint16_t, std::string>;

// The names of a VICE label file's "al C:XXXX .NAME" lines; other lines are
// skipped, and of two names for one address the first stays.
AddressNames parse_vice_labels(std::string_view text);

// The instruction whose opcode is bytes[0] (bytes[1] and bytes[2] its
// operand bytes, as many as it has) at `pc`, such as "LDA ($20),Y" or
// "BNE $C010": addresses written as names where `names` has them, zero
// page as two digits, absolute as four. A byte that starts no instruction
// is "DC H'02'".
std::string instruction_text(const std::uint8_t bytes[3], std::uint16_t pc,
                             const AddressNames &names);

// A chain65 source (LF-ended lines) that assembles into `image` placed at
// `load`: ORG, one statement per instruction, labels on the targets of
// branches and jumps inside the image, GEQU names for the operands the
// language writes only as symbols, DC H'..' for bytes that start no
// instruction, for an instruction the image's end cuts, and for the few
// instructions chain65 cannot write (each with a comment that says why).
std::string disassemble_image(const std::vector<std::uint8_t> &image, std::uint16_t load);

} // namespace chain65
