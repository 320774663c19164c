// DC: one data item per statement, a type before a quote and a body up to the
// same quote: I1'ref' one byte of a symbol defined before, H'0A1B' bytes from
// hex digit pairs, A'ref' a 16-bit word (forward references allowed), and
// C'text' one byte per character.
#pragma once

namespace chain65 {

struct AssemblerState;

void dc_directive(AssemblerState &st);
void dc_byte_item(AssemblerState &st);
void dc_hex_item(AssemblerState &st);
void dc_address_item(AssemblerState &st);
void dc_char_item(AssemblerState &st);
int hex_digit_value(AssemblerState &st, unsigned char c);

} // namespace chain65
