/*
 * Gives a label its value and enters it in the global table, with the address, a constant or a new
 * origin as the source of the value. The entry is written into the slot at global_count first and
 * counted only at the end, after the duplicate check. ORG also moves the address and pads the
 * object image to match.
 */
#include "directives/global_definitions.h"

#include "diagnostics/fatal_error.h"
#include "directives/directive_table.h"
#include "encoding/operand_parser.h"
#include "output/object_image.h"
#include "state/assembler_state.h"
#include "symbols/evaluate_symbol.h"
#include "symbols/symbol_tables.h"

namespace chain65 {

namespace {

// Parses the operand after the keyword; an operand that is not resolved now
// cannot give an origin or a constant.
Int16 global_operand(AssemblerState &st, const Directive &keyword, OperandOf of) {
  // Only the keyword's own letters go, so "ORG$1000" and "ORG $1000" both leave "$1000", and
  // "ORGAN" leaves the operand "AN".
  st.cur_line.drop_front(static_cast<int>(keyword.word.size()));
  strip_leading_blanks(st.cur_line);
  st.instruction = keyword.word;
  if (parse_operand(st, of)) {
    st.label_name = st.pending_label;
    fatal_error(st, ErrorCode::label_not_found);
  }
  return st.operator_;
}

void set_origin(AssemblerState &st, Int16 origin) {
  // A start_address of -1 means no origin was set yet, so later ORGs leave it alone. The object
  // origin is this origin only if no object byte precedes it, otherwise 0.
  if (st.start_address == Int16(-1)) {
    st.start_address = origin;
    st.object_origin = st.object_loc == Int16(0) ? origin : Int16(0);
  }
  if (st.address != Int16(0)) {
    // Bit patterns are compared, not signed values, so $8000 lies above $7FFF. This also keeps the
    // gap below from going negative: from $7FFE to $8002 it is 4 bytes.
    if (origin.bits() < st.address.bits())
      fatal_error(st, ErrorCode::org_below_address);
    // The gap between the two origins is filled with zero bytes.
    if (st.record != nullptr && !st.record->statements.empty() && origin != st.address)
      st.record->statements.back().fill = true;
    for (unsigned gap = static_cast<unsigned>(origin.bits() - st.address.bits()); gap > 0; --gap) {
      store_object_byte(st, st.object_loc, 0);
      ++st.object_loc;
    }
  }
  st.address = origin;
}

} // namespace

void define_global(AssemblerState &st, const Directive &keyword) {
  if (st.global_count > Int16(st.global_symbols.capacity))
    fatal_error(st, ErrorCode::global_label_overflow);
  SymbolEntry &entry = st.global_symbols[st.global_count];
  // The name is saved before the operand is parsed, since a failing operand puts its own name in
  // label_name.
  entry.name = st.label_name;
  if (keyword.id == DirectiveId::gequ) {
    entry.value = global_operand(st, keyword, OperandOf::constant);
  } else if (keyword.id == DirectiveId::org) {
    Int16 origin = global_operand(st, keyword, OperandOf::origin);
    set_origin(st, origin);
    entry.value = origin;
  } else {
    entry.value = st.address; // START and ENTRY
  }
  Int16 scratch;
  if (evaluate_symbol(st, scratch))
    fatal_error(st, ErrorCode::duplicate_label);
  count_global_entry(st);
}

} // namespace chain65
