// Every assembly error of chain65, with its texts in the listing file and on
// the console. The rest of the code names errors only through this list.
#pragma once

#include <string_view>

namespace chain65 {

enum class ErrorCode : int {
  duplicate_label = 1,
  label_error = 2,
  syntax_error = 3,
  operator_error = 4,
  global_label_overflow = 5,
  local_label_overflow = 6,
  label_not_found = 7, // "Label " label_name " not found."
  string_error = 8,
  org_below_address = 10,
  branch_too_far = 11,
  bad_dc_command = 12,
  uneven_hex_digits = 13,
  bad_hex_digit = 14,
  i1_value_too_large = 15,
  too_many_local_replaces = 16,
  too_many_forward_replaces = 17,
  object_code_overflow = 18,
  source_appended_twice = 19,
  source_is_output = 20,
};

struct ErrorTexts {
  std::string_view listing;
  std::string_view console;
};

// The message texts; for label_not_found these are the parts around the name.
ErrorTexts error_texts(ErrorCode code);

} // namespace chain65
