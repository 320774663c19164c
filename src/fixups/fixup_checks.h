// The check of -W on a settled fix-up: a forward reference whose value
// turned out to lie on the zero page, where its instruction, which has a
// zero-page form, took the absolute one.
#pragma once

#include "base/int16.h"

namespace chain65 {

struct AssemblerState;

// Notes the fix-up being settled (settling) when `value` lies on the zero
// page and its instruction had a zero-page form of the mode it took.
void check_settled_fixup(AssemblerState &st, Int16 value);

} // namespace chain65
