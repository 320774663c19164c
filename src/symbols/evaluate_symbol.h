// Symbol references: a name, optionally with a byte prefix (< low, > high)
// and one operator (+ - * /) followed by a number. The local table of the
// current file is searched first (earliest definition), then the global table
// (latest definition).
#pragma once

#include <string_view>

#include "base/int16.h"
#include "state/symbol_index.h"

namespace chain65 {

struct AssemblerState;

struct SymbolLookup {
  bool result;    // found in a table, or the bare name A
  bool in_table;  // a table holds the name: `value` was written
  bool name_is_a; // the name, without prefix and operator, is A
};

// A reference in its common form, evaluated: its length, whether a table
// holds its name, and then its value.
struct ShortReference {
  int size = 0;
  bool found = false;
  Int16 value;
};
// A plain name at the front of text[0..length), of which 16 characters can
// be read: 1 to 12 characters other than the name A, no byte prefix, no
// operator, ended by ",", a blank, ")" or the end within those 16. True,
// with the evaluation lookup_reference gives, for such a reference; false
// for every other.
bool lookup_plain_name(const AssemblerState &st, const char *text, int length,
                       ShortReference &reference);
// The common forms of a reference at the front of text[0..length), of
// which 16 characters can be read: an optional byte prefix, a name of 1 to
// 12 characters other than A, optionally + or - and 1 to 4 decimal digits,
// ended by ",", a blank, ")" or the end within those 16. True, with the
// evaluation lookup_reference gives, for such a reference; false for every
// other.
bool lookup_short_reference(const AssemblerState &st, const char *text, int length,
                            ShortReference &reference);
// Evaluates `reference`; writes `value` only when a table holds the name.
// `readable` characters from reference.data() on (its size at least) lie in
// storage, which a scan may read past the reference.
SymbolLookup lookup_reference(AssemblerState &st, std::string_view reference, int readable,
                              Int16 &value);

// Evaluates the reference in label_name; writes `value` only when a table
// holds the name. label_name comes back cut to 24 characters.
SymbolLookup lookup_symbol(AssemblerState &st, Int16 &value);

// With -W: the error line of a reference in label_name that divides by zero
// (or -32768 by -1).
void report_failed_division(AssemblerState &st, bool by_zero);

// lookup_symbol's result alone: true when a table holds the name, or for A.
inline bool evaluate_symbol(AssemblerState &st, Int16 &value) {
  return lookup_symbol(st, value).result;
}

} // namespace chain65
