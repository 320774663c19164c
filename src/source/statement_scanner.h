// Pass one: every source line is split into label field, operation word and
// operand and handed to the label field, the instruction assembly or the
// directives; the symbol tables are listed at the end.
#pragma once

namespace chain65 {

struct AssemblerState;

// Reads and assembles every line of the source and of the files it APPENDs.
void pass_one(AssemblerState &st);

// Steps of pass_one, which the tests call one by one.

// Assembles the line in cur_line when it is of the common form (no label, a
// three-letter mnemonic); false, with nothing changed, for every other line.
bool assemble_common_statement(AssemblerState &st);
// The steps for a line that is a comment from its first column, or holds
// at most two characters: a blank code field listed. False, with nothing
// changed, for every other line, and in runs with checks.
bool pass_comment_line(AssemblerState &st);
// Assembles the line in cur_line through the steps one by one: label field,
// comment test, operation word, instruction or directive.
void assemble_statement(AssemblerState &st);
// True, with a blank code field listed, when cur_line holds no statement.
bool is_comment_line(AssemblerState &st);
// Cuts the operation word into instruction and assembles the statement.
void split_statement(AssemblerState &st);
// The cut alone: instruction := the operation word (cut to 40 characters),
// cur_line := what follows it, without leading blanks.
void cut_operation_word(AssemblerState &st);

} // namespace chain65
