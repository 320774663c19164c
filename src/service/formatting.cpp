/*
 * Rebuilds a statement line field by field, each at its fixed column, or hands back the input when
 * the result would be too long. format_line takes the bounds of the fields from line_parts, and
 * pad_to sets the gap before each one.
 */
#include "service/formatting.h"

#include "service/source_lines.h"

namespace chain65::service {

namespace {

constexpr std::size_t operation_column = 9; // from 0
constexpr std::size_t operand_column = 14;
constexpr std::size_t comment_column = 28;
// The assembler keeps 80 characters of a line and appends " ;": a line that
// stays within 78 keeps all of it and the appended comment.
constexpr std::size_t longest_moved = 78;

// A text that already reaches the column still gets one blank, so two fields cannot merge: an
// 11-character label puts the operation word at index 12.
void pad_to(std::string &out, std::size_t column) {
  out.append(out.size() < column ? column - out.size() : 1, ' ');
}

} // namespace

std::string format_line(std::string_view line) {
  const LineParts p = line_parts(line);
  if (p.comment || line.find('\t') != std::string_view::npos || line.size() > longest_moved)
    return std::string(line);
  std::string out(line.substr(0, p.label_end));
  if (p.label_end > 0)
    pad_to(out, operation_column);
  else
    out.assign(operation_column, ' ');
  out.append(line.substr(p.operation, p.operation_end - p.operation));
  std::string_view rest = line.substr(p.operand);
  if (!rest.empty()) {
    if (rest.find_first_of("'\"") != std::string_view::npos) {
      // Blanks inside quotes belong to the text: the rest stays as written.
      pad_to(out, operand_column);
      out.append(rest);
    } else {
      const std::size_t blank = rest.find(' ');
      std::string_view operand = rest.substr(0, blank);
      std::string_view comment;
      if (blank != std::string_view::npos) {
        comment = rest.substr(blank);
        comment.remove_prefix(comment.find_first_not_of(' ') == std::string_view::npos
                                  ? comment.size()
                                  : comment.find_first_not_of(' '));
      }
      // A semicolon right after the operation word means there is no operand, so all of rest moves
      // to the comment column.
      if (operand.starts_with(';')) {
        comment = rest;
        operand = {};
      }
      if (!operand.empty()) {
        pad_to(out, operand_column);
        out.append(operand);
      }
      if (!comment.empty()) {
        pad_to(out, comment_column);
        out.append(comment);
      }
    }
  }
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  // Padding can lengthen a line, so the limit is tested again once the trailing blanks are gone.
  return out.size() > longest_moved ? std::string(line) : out;
}

} // namespace chain65::service
