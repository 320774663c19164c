#include "base/field_alignment.h"

#include "base/statement_fields.h"

namespace chain65 {

namespace {

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Blanks up to `column`, at least one.
void pad_to(std::string &out, std::size_t column) {
  do
    out.push_back(' ');
  while (out.size() < column);
}

} // namespace

std::string align_line(std::string_view line) {
  const std::string kept(line);
  if (line.size() < 2 || line.size() > 80 || line.find_first_of("\t'\"") != std::string_view::npos)
    return kept;
  const StatementFields f = statement_fields(line);
  // No label yet a first character other than a blank: a comment, or a
  // one-character line.
  if (f.label_end == 0 && line[0] != ' ')
    return kept;
  if (f.operation >= line.size() || !is_letter(line[f.operation]))
    return kept;
  std::string out(line.substr(0, f.label_end));
  pad_to(out, aligned_operation_column);
  out.append(line.substr(f.operation, f.operation_end - f.operation));
  std::string_view rest = line.substr(f.operand);
  while (!rest.empty() && rest.back() == ' ')
    rest.remove_suffix(1);
  if (!rest.empty()) {
    pad_to(out, aligned_operand_column);
    out.append(rest);
  }
  if (out.size() > 78 && out.size() > line.size())
    return kept;
  return out;
}

std::string align_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n\x1a", start);
    if (end == std::string_view::npos)
      end = text.size();
    out.append(align_line(text.substr(start, end - start)));
    if (end < text.size() && text[end] == '\x1a') {
      // A Ctrl-Z ends the text the assembler reads: the rest stays as it is.
      out.append(text.substr(end));
      return out;
    }
    std::size_t next = end;
    if (next < text.size() && text[next] == '\r')
      ++next;
    if (next < text.size() && text[next] == '\n')
      ++next;
    out.append(text.substr(end, next - end));
    start = next;
  }
  return out;
}

} // namespace chain65
