/*
 * Gathers into one constant table the check functions that several layers of the assembler define,
 * so that its users reach them through the table's members rather than by naming each function.
 */
#include "run/warning_checks.h"

#include "diagnostics/report.h"
#include "directives/dc_directive.h"
#include "encoding/encoding_checks.h"
#include "fixups/fixup_checks.h"
#include "source/source_checks.h"
#include "state/assembler_state.h"
#include "symbols/evaluate_symbol.h"
#include "symbols/symbol_tables.h"

namespace chain65 {

const WarningChecks &warning_checks() {
  // Static storage keeps the returned reference valid after the call, and each call gives the same
  // table.
  static constexpr WarningChecks checks{
      .line = check_source_line,
      .comment_line = check_comment_line,
      .instruction = check_instruction_mode,
      .branch_target = check_branch_target,
      .invalid_number = warn_invalid_number,
      .local_label = check_local_label,
      .after_dc_item = check_after_dc_item,
      .fixup_recorded = note_zero_page_form,
      .fixup_settled = check_settled_fixup,
      .division_failed = report_failed_division,
  };
  return checks;
}

} // namespace chain65
