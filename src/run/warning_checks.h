// The checks that -W switches on, gathered from the layers whose rules they
// check.
#pragma once

namespace chain65 {

struct WarningChecks;

// Every check of -W, for AssemblerState::checks.
const WarningChecks &warning_checks();

} // namespace chain65
