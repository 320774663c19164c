#include "service/source_lines.h"

#include <algorithm>

#include "base/statement_fields.h"

namespace chain65::service {

namespace {

bool is_quote(char c) {
  return c == '\'' || c == '"';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_hex_digit(char c) {
  return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// The characters that end a name in an operand: blanks, the comment, the
// operand's punctuation and the operators of a reference.
bool ends_name(char c) {
  return c == ' ' || c == ';' || is_quote(c) ||
         std::string_view("#(),<>+-*/").find(c) != std::string_view::npos;
}

// The names of an operand from `from` on: a reference with its numbers,
// quoted characters and index registers, up to the first blank; what
// follows is a comment. `fold` upper-cases names, as the normal form does
// before the line's first quote.
void scan_operand(std::string_view line, std::size_t from, bool fold, std::vector<NameUse> &names) {
  const std::size_t n = line.size();
  std::size_t i = from;
  while (i < n && line[i] != ' ') {
    const char c = line[i];
    if (c == ';')
      break;
    if (c == ',' && i + 1 < n && (upper(line[i + 1]) == 'X' || upper(line[i + 1]) == 'Y') &&
        (i + 2 >= n || ends_name(line[i + 2]))) {
      i += 2;
    } else if (ends_name(c) && !is_quote(c)) {
      ++i;
    } else if (is_quote(c)) {
      const std::size_t j = line.find(c, i + 1);
      i = j == std::string_view::npos ? n : j + 1;
      fold = false;
    } else if (c == '$' || is_digit(c)) {
      ++i;
      while (i < n && (c == '$' ? is_hex_digit(line[i]) : is_digit(line[i])))
        ++i;
    } else {
      std::size_t j = i;
      while (j < n && !ends_name(line[j]))
        ++j;
      std::string name(line.substr(i, j - i));
      if (fold)
        std::transform(name.begin(), name.end(), name.begin(), upper);
      names.push_back({i, j - i, std::move(name), false});
      i = j;
    }
  }
}

// The names of a DC item from `from`: an A or I1 body names a symbol, kept
// in the case written.
void scan_dc(std::string_view line, std::size_t from, std::vector<NameUse> &names) {
  const std::size_t n = line.size();
  std::size_t q = from;
  while (q < n && !is_quote(line[q]))
    ++q;
  if (q >= n)
    return;
  std::string type(line.substr(from, q - from));
  std::transform(type.begin(), type.end(), type.begin(), upper);
  const std::size_t close = line.find(line[q], q + 1);
  if (type == "A" || type == "I1")
    scan_operand(line.substr(0, close == std::string_view::npos ? n : close), q + 1, false, names);
}

const std::vector<std::string_view> directives = {"ANOP",      "DC",     "APPEND",  "END",
                                                  "TITLE",     "PRNTON", "PRNTOFF", "SYMBOLON",
                                                  "SYMBOLOFF", "LISTON", "LISTOFF"};
const std::vector<std::string_view> keywords = {"ORG", "START", "ENTRY", "GEQU"};

// The names of the line: its label and what its operand refers to.
void scan_line(std::string_view line, const Vocabulary &words, std::vector<NameUse> &names) {
  const LineParts p = line_parts(line);
  if (p.label_end > 0)
    names.push_back({0, p.label_end, normal_form(line.substr(0, p.label_end)), true});
  if (p.comment)
    return;
  const std::size_t n = line.size();
  const bool fold = line.substr(0, p.operand).find_first_of("'\"") == std::string_view::npos;
  if (p.global_definition) {
    std::size_t from = p.operation + p.keyword_length;
    while (from < n && line[from] == ' ')
      ++from;
    if (p.word.starts_with("ORG") || p.word.starts_with("GEQU"))
      scan_operand(line, from, fold, names);
  } else if (words.is_mnemonic(p.word)) {
    scan_operand(line, p.operand, fold, names);
  } else if (p.word == "DC") {
    scan_dc(line, p.operand, names);
  }
}

} // namespace

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n')
      continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  if (start < text.size() || lines.empty())
    lines.push_back(text.substr(start));
  return lines;
}

bool is_directive(std::string_view word) {
  return std::find(directives.begin(), directives.end(), word) != directives.end();
}

const std::vector<std::string_view> &directive_words() {
  return directives;
}
const std::vector<std::string_view> &global_keywords() {
  return keywords;
}

bool is_global_keyword_prefix(std::string_view rest, std::size_t &keyword_length) {
  for (std::string_view k : keywords)
    if (rest.starts_with(k)) {
      keyword_length = k.size();
      return true;
    }
  return false;
}

std::string normal_form(std::string_view line) {
  std::string text(line);
  for (char &c : text) {
    if (is_quote(c))
      break;
    c = upper(c);
  }
  return text;
}

LineParts line_parts(std::string_view line) {
  const StatementFields f = statement_fields(line);
  LineParts p;
  p.label_end = f.label_end;
  p.operation = f.operation;
  p.operation_end = f.operation_end;
  p.operand = f.operand;
  const std::string normal = normal_form(line);
  p.word = normal.substr(f.operation, f.operation_end - f.operation);
  // As the scanner decides: after the label, a statement begins with a
  // letter or a full stop; a line of one character holds none.
  const char first = f.operation < line.size() ? normal[f.operation] : ' ';
  p.comment = line.size() < 2 || !((first >= 'A' && first <= 'Z') || first == '.');
  if (!p.comment && p.label_end > 0)
    p.global_definition =
        is_global_keyword_prefix(std::string_view(normal).substr(f.operation), p.keyword_length);
  return p;
}

std::vector<NameUse> line_names(std::string_view line, const Vocabulary &words) {
  std::vector<NameUse> names;
  scan_line(line, words, names);
  return names;
}

NameUse name_at(std::string_view line, std::size_t column, const Vocabulary &words) {
  for (NameUse &use : line_names(line, words))
    if (column >= use.start && column <= use.start + use.length)
      return use;
  return {column, 0, {}, false};
}

} // namespace chain65::service
