// The fields of a source line as the statement scanner splits it: a blank
// is the only separator (a tab is an ordinary character); a label starts in
// column 1 with anything but a blank or a semicolon, on a line of two
// characters or more, and runs to the first blank; the operation field
// starts at the first character after it that is no blank, and the operand
// at the first after the operation word. The scanner cuts its state so;
// diagnostics, the page and editors ask this for the same places.
#pragma once

#include <cstddef>
#include <string_view>

namespace chain65 {

// Where each field of a line begins, as indexes from 0; an index at the
// line's end (its length) when the line has no such field.
struct StatementFields {
  std::size_t label_end; // the label is line[0, label_end): 0 when there is none
  std::size_t operation;
  std::size_t operation_end;
  std::size_t operand;
};

// The fields of `line`, a source line without its line end.
constexpr StatementFields statement_fields(std::string_view line) {
  const std::size_t n = line.size();
  std::size_t p = 0;
  if (n > 1 && line[0] != ' ' && line[0] != ';')
    while (p < n && line[p] != ' ')
      ++p;
  StatementFields fields{p, p, p, p};
  while (fields.operation < n && line[fields.operation] == ' ')
    ++fields.operation;
  fields.operation_end = fields.operation;
  while (fields.operation_end < n && line[fields.operation_end] != ' ')
    ++fields.operation_end;
  fields.operand = fields.operation_end;
  while (fields.operand < n && line[fields.operand] == ' ')
    ++fields.operand;
  return fields;
}

} // namespace chain65
