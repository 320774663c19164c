// Fix-ups: operand bytes emitted as placeholders, with a record of where they
// lie, which reference fills them and how. Records of the current file are
// resolved when it ends; what its local labels and the globals so far cannot
// satisfy moves on to the link step.
#pragma once

#include <string_view>

#include "base/int16.h"

namespace chain65 {

struct AssemblerState;
struct ReplaceEntry;

// Records a fix-up of the current file: the bytes at object_index wait for
// `name`, referred to in source line `line`; with -W, where the statement
// stands, for the diagnostics the fix-up may give. The record.
ReplaceEntry &add_local_replace(AssemblerState &st, Int16 object_index, std::string_view name,
                                Int16 addr_mode, Int16 line);
// Resolves every fix-up of the file that ends, and empties its table.
void resolve_local_replaces(AssemblerState &st);

// Writes a found value into the image by the addressing-mode code.
void apply_fixup(AssemblerState &st, Int16 object_index, Int16 addr_mode, Int16 value);

// A step of apply_fixup, which the tests call alone.

// Stores the branch displacement to address `value` at object_index; a
// target out of reach stops the run with "Branch too far.".
void patch_branch(AssemblerState &st, Int16 object_index, Int16 value);

} // namespace chain65
