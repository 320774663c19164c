/*
 * Maps each error code to a pair of message texts through one switch, with no state and no
 * formatting; the texts are string literals, so their characters last for the whole run.
 */
#include "diagnostics/error_codes.h"

namespace chain65 {

ErrorTexts error_texts(ErrorCode code) {
  // With no default label, a compiler that checks enum switches can warn when a new code has no
  // case here.
  switch (code) {
  case ErrorCode::duplicate_label:
    return {"Duplicate label.", "Duplicate label."};
  case ErrorCode::label_error:
    return {"Label error.", "Label error."};
  case ErrorCode::syntax_error:
    return {"Syntax error.", "Syntax error."};
  case ErrorCode::operator_error:
    return {"Operator error.", "Operator error."};
  case ErrorCode::global_label_overflow:
    return {"Global label overflow.", "Global label overflow."};
  case ErrorCode::local_label_overflow:
    return {"Local label overflow.", "Local label overflow."};
  case ErrorCode::label_not_found:
    // Unlike the other pairs, these are two pieces of one sentence: the blanks at their inner ends
    // separate whatever is put between them, as in "Label X not found."
    return {"Label ", " not found."};
  case ErrorCode::string_error:
    return {"String error.", "String error."};
  case ErrorCode::org_below_address:
    return {"ORG below current address.", "ORG below current address."};
  case ErrorCode::branch_too_far:
    return {"Branch too far.", "Branch too far."};
  case ErrorCode::bad_dc_command:
    return {"Bad DC command.", "Bad DC command."};
  case ErrorCode::uneven_hex_digits:
    // The two wordings differ here, so one cannot stand in for the other.
    return {"Hex string contains an uneven number of digits.",
            "Uneven number of digits in hex string."};
  case ErrorCode::bad_hex_digit:
    return {"Not a valid hex digit.", "Not a valid hex digit."};
  case ErrorCode::i1_value_too_large:
    return {"I1 value > $FF.", "I1 value > $FF."};
  case ErrorCode::too_many_local_replaces:
    return {"Too many local replaces.", "Too many local replaces."};
  case ErrorCode::too_many_forward_replaces:
    // Only the first text ends in a blank, so the pair is not identical.
    return {"Too many forward replaces. ", "Too many forward replaces."};
  case ErrorCode::object_code_overflow:
    return {"Object code overflow.", "Object code overflow."};
  case ErrorCode::source_appended_twice:
    return {"Source file appended twice.", "Source file appended twice."};
  case ErrorCode::source_is_output:
    return {"Source file is an output file.", "Source file is an output file."};
  }
  // Reached only by a value that matches no case; two empty texts keep the function from ending
  // without a result.
  return {"", ""};
}

} // namespace chain65
