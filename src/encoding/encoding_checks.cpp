/*
 * Compares the mode an operand asked for with what the instruction table says of the opcode formed
 * by arithmetic. The mode and zero-page checks need st.opcode with the mode code already added,
 * and the branch check needs pending_label set. They leave opcode and operand alone, and only warn
 * or set a flag in the record or the fix-up.
 */
#include "encoding/encoding_checks.h"

#include <string>

#include "base/numeric_text.h"
#include "diagnostics/report.h"
#include "encoding/instruction_set.h"
#include "state/addressing_modes.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// The 6502 mode the operand asked for, by the parser's mode code.
CpuMode asked_mode(const AssemblerState &st) {
  switch (st.addr_mode.value()) {
  case mode::indexed_indirect:
    return CpuMode::indexed_indirect;
  case mode::zero_page:
    return CpuMode::zero_page;
  case mode::immediate:
    return CpuMode::immediate;
  case mode::absolute:
    return CpuMode::absolute;
  case mode::indirect_indexed:
    return CpuMode::indirect_indexed;
  case mode::zero_page_x: // zp,Y for LDX and STX, when ,Y was written
    // The parser folds LDX's and STX's ,Y into the ,X codes, so only operand_index, set by
    // direct_mode along with the code, tells them apart.
    return st.operand_index == 'Y' ? CpuMode::zero_page_y : CpuMode::zero_page_x;
  case mode::absolute_y:
    return CpuMode::absolute_y;
  case mode::absolute_x: // abs,Y for LDX, when ,Y was written
    return st.operand_index == 'Y' ? CpuMode::absolute_y : CpuMode::absolute_x;
  case mode::indirect:
    return CpuMode::indirect;
  case mode::relative:
    return CpuMode::relative;
  default:
    return CpuMode::implied;
  }
}

// ASL A and CLC both arrive as mode::implied, so accumulator counts as implied here; otherwise a
// valid ASL A would draw a warning.
bool same_mode(CpuMode a, CpuMode b) {
  auto plain = [](CpuMode m) { return m == CpuMode::accumulator ? CpuMode::implied : m; };
  return plain(a) == plain(b);
}

std::string hex_byte(std::uint8_t b) {
  std::string text("$");
  return text.append(hex_pair(b), 2);
}

} // namespace

void check_instruction_mode(AssemblerState &st) {
  if (st.record != nullptr && !st.record->statements.empty())
    st.record->statements.back().instruction = true;
  const CpuMode asked = asked_mode(st);
  const CpuInstruction is = cpu_instruction(st.opcode);
  // Both must match, since the sum can land on another mnemonic or on another mode of the same
  // one.
  if (is.mnemonic == st.instruction.view() && same_mode(is.mode, asked))
    return;
  std::string text = std::string(st.instruction.view()) + " has no " +
                     std::string(mode_name(asked)) + " mode: the opcode " + hex_byte(st.opcode);
  if (is.mnemonic.empty())
    text += " is no 6502 instruction";
  else
    text += " is " + std::string(is.mnemonic) + " " + std::string(mode_name(is.mode));
  warn(st, Warning::mode, operand_column(st), text);
}

void check_branch_target(AssemblerState &st) {
  const std::string_view target = st.pending_label.view();
  // Only the first operator splits the target: LOOP+2 has "2" converted, and a target without an
  // operator is not checked.
  const std::size_t p = target.find_first_of("+-*/");
  if (p != std::string_view::npos && convert_number(target.substr(p + 1)).error_position != 0)
    warn_invalid_number(st, target.substr(p + 1));
}

void note_zero_page_form(AssemblerState &st, ReplaceEntry &entry) {
  // The zero-page forms lie 8 below the absolute ones: abs -> zp,
  // abs,X -> zp,X, LDX's abs,Y -> zp,Y.
  const int code = st.addr_mode.value();
  if (code != mode::absolute && code != mode::absolute_x)
    return;
  const CpuInstruction absolute = cpu_instruction(st.opcode);
  // LDA absolute $AD less 8 is $A5, LDA zero page, so the flag is set; JSR $20 gives $18, CLC, so
  // it stays false.
  const CpuInstruction zero_page = cpu_instruction(static_cast<std::uint8_t>(st.opcode - 8));
  entry.zero_page_form = !absolute.mnemonic.empty() && zero_page.mnemonic == absolute.mnemonic;
}

} // namespace chain65
