// Pass one: every source line is split into label field, operation word and
// operand and handed to the symbols, the instruction assembly or the
// directives; the symbol tables are printed at the end.
#pragma once

namespace chain65 {

struct AssemblerState;

void pass_one(AssemblerState &st);
void scan_label_field(AssemblerState &st);
bool is_comment_line(AssemblerState &st);
void split_statement(AssemblerState &st);
void directive_statement(AssemblerState &st);

} // namespace chain65
