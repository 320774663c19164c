// Fix-ups: operand bytes emitted as placeholders, with a record of where they
// lie, which reference fills them and how. Records of the current file are
// resolved when it ends; what its local labels and the globals so far cannot
// satisfy moves on to the link step.
#pragma once

#include <string_view>

#include "base/int16.h"

namespace chain65 {

struct AssemblerState;

void add_local_replace(AssemblerState &st, Int16 object_index, std::string_view name,
                       Int16 addr_mode, Int16 line);
void resolve_local_replaces(AssemblerState &st);
void resolve_replace(AssemblerState &st, Int16 object_index, std::string_view name, Int16 addr_mode,
                     Int16 line);

// Writes a found value into the image by the addressing-mode code.
void apply_fixup(AssemblerState &st, Int16 object_index, Int16 addr_mode, Int16 value);
void patch_byte(AssemblerState &st, Int16 object_index, Int16 value);
void patch_word(AssemblerState &st, Int16 object_index, Int16 value);
void patch_branch(AssemblerState &st, Int16 object_index, Int16 value);

} // namespace chain65
