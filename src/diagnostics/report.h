// Located diagnostics on standard error, in the form editors and build tools
// read: "FILE:LINE:COL: error: TEXT", "FILE:LINE:COL: warning: TEXT [-Wname]"
// and "FILE:LINE:COL: note: TEXT [-Wname]", FILE being the source file the
// statement is in and LINE its line there, counted from 1; and
// "chain65: cannot VERB 'NAME': REASON" for a failed file operation. Only a
// run with -W writes them; nothing here changes what else the run writes.
#pragma once

#include <cstdint>
#include <string_view>

#include "diagnostics/error_codes.h"

namespace chain65 {

struct AssemblerState;
class Host;

// The traps a source can fall into that assemble without an error; each
// warning names its kind as -Wname.
enum class Warning {
  tab,               // a tab outside quotes: no field separator
  number,            // a number text that is invalid and counts as 0
  mode,              // an addressing mode the mnemonic lacks
  local_label,       // a local label defined again
  dc_item,           // text after the DC item, which is ignored
  operation_field,   // an operation field that begins with no letter: a comment
  long_line,         // a line over 80 characters, cut
  forward_zero_page, // a note: a forward reference to zero page took the absolute form
};

// The fields of a statement, as the scanner splits a source line.
enum class Field { label, operation, operand };

// Column (from 1) where `field` of the source line `line` begins, as
// statement_fields splits it; past the line's end when the line has no such
// field.
int field_column(std::string_view line, Field field);

// Column (from 1) of `text`, a piece of the statement being assembled: of
// cur_line, or a copy of some of it; the operand's column when not found.
int text_column(const AssemblerState &st, std::string_view text);

// Column (from 1) of the operand of the statement being assembled, or of
// its operation word when it has none.
int operand_column(const AssemblerState &st);

// Warns about the statement being assembled (or the fix-up being settled).
void warn(AssemblerState &st, Warning kind, int column, std::string_view text);
// Warns that `text`, an invalid number text of the statement, counts as 0.
void warn_invalid_number(AssemblerState &st, std::string_view text);

// The error line of an assembly error; `column` 0 takes the column from the
// statement by the kind of error.
void report_error(AssemblerState &st, ErrorCode code, int column);
// An error line with its own text, at `column` of the statement.
void report_error(AssemblerState &st, int column, std::string_view text);

// "chain65: cannot VERB 'NAME': REASON", REASON told by the failure code;
// an empty name is standard input or output.
void report_failed_operation(Host &host, std::string_view verb, std::string_view name, int code);
// "FILE:LINE:COL: error: cannot open 'NAME': REASON" for the file that the
// APPEND being assembled names, at its operand.
void report_failed_append(AssemblerState &st, std::string_view name, int code);
// "chain65: cannot create 'NAME': it would overwrite the WHAT".
void report_refused_name(Host &host, std::string_view name, std::string_view what);
// A line "chain65: TEXT" on standard error.
void report_line(Host &host, std::string_view text);

} // namespace chain65
