/*
 * Warns of a two-byte operand that one byte could have held, once its value is known.
 */
#include "fixups/fixup_checks.h"

#include <string>

#include "base/numeric_text.h"
#include "diagnostics/report.h"
#include "state/assembler_state.h"

namespace chain65 {

void check_settled_fixup(AssemblerState &st, Int16 value) {
  // settling must point to the entry; resolve_local_replaces sets it before each lookup.
  if (!st.settling->zero_page_form || value.value() < 0 || value.value() > 255)
    return;
  warn(st, Warning::forward_zero_page, 0,
       std::string(st.settling->name.view()) + " ($" + std::string(hex_pair(value.low_byte()), 2) +
           ") is on the zero page but was not known here: the absolute form was taken");
}

} // namespace chain65
