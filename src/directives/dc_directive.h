// DC: one data item per statement, a type before a quote and a body up to the
// same quote: I1'ref' one byte of a symbol defined before, H'0A1B' bytes from
// hex digit pairs, A'ref' a 16-bit word (forward references allowed), and
// C'text' one byte per character.
#pragma once

#include <string_view>

namespace chain65 {

struct AssemblerState;

// Lists the address, splits cur_line into type and body and places the item.
void dc_directive(AssemblerState &st);
// With -W: warns when `rest`, what follows the item's closing quote, holds
// more than blanks and a comment: it is ignored.
void check_after_dc_item(AssemblerState &st, std::string_view rest);

} // namespace chain65
