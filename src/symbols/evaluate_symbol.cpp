#include "symbols/evaluate_symbol.h"

#include <string>

#include "base/numeric_text.h"
#include "base/short_string.h"
#include "base/text_scan.h"
#include "diagnostics/report.h"
#include "state/assembler_state.h"
#include "symbols/symbol_tables.h"

namespace chain65 {

namespace {

// The value of a name of at most 12 characters: its earliest entry in the
// local table, else (when global_too) its latest in the global table; false,
// with value not written, when neither holds it.
bool find_name(const AssemblerState &st, std::string_view name, bool global_too, Int16 &value);
// find_name of the name packed in `key`.
bool find_key(const AssemblerState &st, const SymbolKey &key, bool global_too, Int16 &value);

Int16 with_prefix(char prefix, Int16 value) {
  if (prefix == '>')
    return value.high_byte();
  if (prefix == '<')
    return value.low_byte();
  return value;
}

// The -W checks read a reference where a lookup through label_name keeps
// it, in label_name: a reference taken from elsewhere is put there while
// `check` runs, and label_name given back afterwards.
template <typename Check>
void check_in_label_name(AssemblerState &st, std::string_view reference, Check &&check) {
  if (reference.data() == st.label_name.data()) {
    check();
    return;
  }
  const decltype(st.label_name) kept(st.label_name);
  st.label_name = reference;
  check();
  st.label_name = kept;
}

Int16 apply_operator(AssemblerState &st, std::string_view reference, char op, Int16 value,
                     Int16 number) {
  switch (op) {
  case '+':
    return value + number;
  case '-':
    return value - number;
  case '*':
    return value * number;
  default:
    if (number == Int16(0) || (value == Int16(-32768) && number == Int16(-1))) {
      if (st.checks)
        check_in_label_name(st, reference,
                            [&] { st.checks->division_failed(st, number == Int16(0)); });
      io_stop(st.host, failure::division, IoPlace::division);
    }
    return Int16(value.value() / number.value());
  }
}

} // namespace

void report_failed_division(AssemblerState &st, bool by_zero) {
  report_error(st, field_column(st.temp_line.view(), Field::operand),
               std::string(by_zero ? "division by zero" : "division overflow") + " in '" +
                   std::string(st.label_name.view()) + "'");
}

namespace {

bool find_name(const AssemblerState &st, std::string_view name, bool global_too, Int16 &value) {
  return find_key(st, SymbolKey::of(name), global_too, value);
}

bool find_key(const AssemblerState &st, const SymbolKey &key, bool global_too, Int16 &value) {
  if (const int i = find_local(st, key); i != 0) {
    value = st.local_symbols[i].value;
    return true;
  }
  if (const int g = global_too ? find_global(st, key) : 0; g != 0) {
    value = st.global_symbols[g].value;
    return true;
  }
  return false;
}

} // namespace

bool lookup_plain_name(const AssemblerState &st, const char *text, int length,
                       ShortReference &reference) {
  const Bytes16 v = load16(text);
  // The first blank, control character, punctuation up to "/", "<" or ">"
  // ends the name when it is one of the reference's stops (",", blank, ")");
  // the operators and prefixes are among the others.
  const int end =
      first_flag(flags_at_most(v, '/') | flags_of<'<', '>'>(v), length < 16 ? length : 16);
  const bool ends_plainly =
      end == length || text[end] == ',' || text[end] == ' ' || text[end] == ')';
  if (end <= 0 || end > static_cast<int>(SymbolKey::max_name) || !ends_plainly ||
      (end == 1 && text[0] == 'A'))
    return false;
  reference.size = end;
  reference.found = find_key(st, SymbolKey::of_padded(text, static_cast<std::size_t>(end)), true,
                             reference.value);
  return true;
}

bool lookup_short_reference(const AssemblerState &st, const char *text, int length,
                            ShortReference &reference) {
  const Bytes16 v = load16(text);
  const int limit = length < 16 ? length : 16;
  const char prefix = text[0] == '<' || text[0] == '>' ? text[0] : 0;
  const int at = prefix != 0 ? 1 : 0;
  // The name ends at the first blank, control character, punctuation up to
  // "/", "<" or ">" after the prefix.
  const unsigned ends = (flags_at_most(v, '/') | flags_of<'<', '>'>(v)) >> at;
  const int end = at + first_flag(ends, limit - at);
  const int n = end - at;
  if (n <= 0 || n > static_cast<int>(SymbolKey::max_name) || (n == 1 && text[at] == 'A'))
    return false;
  char op = 0;
  int number = 0;
  int stop = end;
  if (end < limit && (text[end] == '+' || text[end] == '-')) {
    op = text[end];
    for (stop = end + 1; stop < limit && stop - end <= 4 && is_digit(text[stop]); ++stop)
      number = 10 * number + digit_value(text[stop], false);
    if (stop == end + 1 || (stop < limit && is_digit(text[stop])))
      return false;
  }
  if (stop != length &&
      (stop >= limit || (text[stop] != ',' && text[stop] != ' ' && text[stop] != ')')))
    return false;
  reference.size = stop;
  Int16 named;
  reference.found =
      find_name(st, std::string_view(text + at, static_cast<std::size_t>(n)), true, named);
  if (reference.found) {
    reference.value = with_prefix(prefix, named);
    if (op == '+')
      reference.value += Int16(number);
    if (op == '-')
      reference.value -= Int16(number);
  }
  return true;
}

SymbolLookup lookup_reference(AssemblerState &st, std::string_view reference, int readable,
                              Int16 &value) {
  char op = 0;
  Int16 number;
  std::string_view name = reference;
  const std::size_t p = static_cast<std::size_t>(first_of_chars<'+', '-', '*', '/'>(
      reference.data(), 0, static_cast<int>(reference.size()), readable));
  if (p < reference.size()) {
    op = reference[p];
    const NumberConversion conversion = convert_number(reference.substr(p + 1));
    number = conversion.value;
    // A fix-up being settled was looked up when its statement was assembled.
    if (conversion.error_position != 0 && st.checks && st.settling == nullptr)
      check_in_label_name(st, reference, [&] {
        st.checks->invalid_number(st, st.label_name.view().substr(p + 1));
      });
    name = reference.substr(0, p);
  }
  char prefix = 0;
  if (!name.empty() && (name.front() == '<' || name.front() == '>')) {
    prefix = name.front();
    name.remove_prefix(1);
  }

  SymbolLookup found{false, false, name == "A"};
  found.result = found.name_is_a;
  // No table holds a name longer than an entry's.
  Int16 named;
  if (name.size() <= SymbolKey::max_name && find_name(st, name, !found.name_is_a, named)) {
    found.result = found.in_table = true;
    value = with_prefix(prefix, named);
  }
  if (found.in_table && op != 0)
    value = apply_operator(st, reference, op, value, number);
  return found;
}

SymbolLookup lookup_symbol(AssemblerState &st, Int16 &value) {
  const SymbolLookup found =
      lookup_reference(st, st.label_name.view(), st.label_name.capacity, value);
  // label_name goes back through a copy of capacity 24; nothing here wrote
  // to it, so that is its own first 24 characters.
  st.label_name.cut_to(24);
  return found;
}

} // namespace chain65
