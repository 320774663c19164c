#include "fixups/replace_tables.h"

#include "base/numeric_text.h"
#include "diagnostics/fatal_error.h"
#include "diagnostics/report.h"
#include "output/object_image.h"
#include "state/addressing_modes.h"
#include "state/assembler_state.h"
#include "symbols/evaluate_symbol.h"

namespace chain65 {

namespace {

// Patches the bytes of `entry` when a table holds label_name, its name; else
// the fix-up waits for the link step in the forward table.
void resolve_replace(AssemblerState &st, const ReplaceEntry &entry);
// Stores the low byte of value at object_index.
void patch_byte(AssemblerState &st, Int16 object_index, Int16 value);
// Stores value at object_index, low byte first.
void patch_word(AssemblerState &st, Int16 object_index, Int16 value);

// The next free record at `count`, counted; the run stops with `full` when
// no entry is free.
template <typename Table>
ReplaceEntry &next_replace(AssemblerState &st, Table &table, Int16 &count, ErrorCode full) {
  // An index equal to the capacity is still the last usable entry, so only a greater one means
  // full.
  if (count > Int16(Table::capacity))
    fatal_error(st, full);
  ReplaceEntry &entry = table[count];
  ++count;
  return entry;
}

} // namespace

ReplaceEntry &add_local_replace(AssemblerState &st, Int16 object_index, std::string_view name,
                                Int16 addr_mode, Int16 line) {
  ReplaceEntry &entry = next_replace(st, st.local_replaces, st.local_replace_count,
                                     ErrorCode::too_many_local_replaces);
  entry.object_index = object_index;
  entry.name = name;
  entry.addr_mode = addr_mode;
  entry.line = line;
  entry.source = st.source_index;
  if (st.checks) {
    entry.read_line = st.lines_read;
    entry.column = operand_column(st);
    entry.zero_page_form = false;
  }
  return entry;
}

void resolve_local_replaces(AssemblerState &st) {
  const Int16 n = st.local_replace_count - 1;
  for (Int16 i = 1; i <= n; ++i) {
    const ReplaceEntry &entry = st.local_replaces[i];
    // lookup_symbol gets no name as an argument; it searches for label_name, which must be set
    // first.
    st.label_name = entry.name;
    st.addr_mode = entry.addr_mode;
    st.settling = &entry;
    resolve_replace(st, entry);
  }
  // Cleared before the table is emptied, so that settling does not point at a record that will be
  // reused.
  st.settling = nullptr;
  st.local_replace_count = 1;
}

namespace {

void resolve_replace(AssemblerState &st, const ReplaceEntry &entry) {
  // The bare name A gives no value: only a table entry can settle the fix-up.
  if (lookup_symbol(st, st.fixup_value).in_table) {
    apply_fixup(st, entry.object_index, entry.addr_mode, st.fixup_value);
    if (st.checks)
      st.checks->fixup_settled(st, st.fixup_value);
    return;
  }
  // The whole record is copied, since its local entry is overwritten by the next file's fix-ups.
  next_replace(st, st.forward_replaces, st.forward_replace_count,
               ErrorCode::too_many_forward_replaces) = entry;
}

} // namespace

void apply_fixup(AssemblerState &st, Int16 object_index, Int16 addr_mode, Int16 value) {
  if (addr_mode == Int16(mode::relative))
    patch_branch(st, object_index, value);
  else if (operand_bytes(addr_mode) == 2)
    patch_word(st, object_index, value);
  else
    patch_byte(st, object_index, value);
}

namespace {

void patch_byte(AssemblerState &st, Int16 object_index, Int16 value) {
  store_object_byte(st, object_index, value.low_byte());
}

void patch_word(AssemblerState &st, Int16 object_index, Int16 value) {
  store_object_byte(st, object_index, value.low_byte());
  store_object_byte(st, object_index + 1, value.high_byte());
}

} // namespace

// The distance is taken from the displacement byte's own 6502 address; the
// 6502 counts the displacement from the byte after it.
void patch_branch(AssemblerState &st, Int16 object_index, Int16 value) {
  // With the displacement byte at $0301 and the target $0310, dist is 15 and 14 is stored, as the
  // 6502 counts from $0302. The accepted range -127 to 128 thus becomes -128 to 127, just what a
  // signed byte holds.
  const Int16 dist = value - (st.object_origin + object_index);
  if (dist.value() >= -127 && dist.value() <= 128) {
    store_object_byte(st, object_index, (dist - 1).low_byte());
    return;
  }
  auto report = [&](std::string_view label, Int16 number) {
    write_text(st.host, st.console, label);
    write_number(st.host, st.console, number);
    end_line(st.host, st.console);
  };
  // The figures are written first because fatal_error ends the run.
  report("Branch dist : ", dist);
  report("start_address : ", st.start_address);
  report("address : ", value);
  report("object_loc : ", object_index);
  fatal_error(st, ErrorCode::branch_too_far);
}

} // namespace chain65
