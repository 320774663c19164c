/*
 * Splits source text into coloured pieces without assembling it. A line is cut to its kept length
 * and divided into fields; the operation word is classed against the mnemonics and the directive
 * table, and the operand is scanned character by character. For a whole text, the tokens of each
 * line are painted over a string of blanks of the same length, so every position matches the
 * source.
 */
#include "directives/line_tokens.h"

#include <algorithm>

#include "base/statement_fields.h"
#include "base/text_scan.h"
#include "directives/directive_table.h"

namespace chain65 {

namespace {

constexpr std::size_t kept_length = 80;

bool is_letter(char c) {
  c = upper_char(c);
  return c >= 'A' && c <= 'Z';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_word_char(char c) {
  return is_letter(c) || is_digit(c) || c == '_';
}
bool is_quote(char c) {
  return c == '\'' || c == '"';
}

// The normal form of line[begin, end): upper case up to the line's first quote.
std::string normal_word(std::string_view line, std::size_t begin, std::size_t end) {
  bool quoted = false;
  std::string word;
  // The scan starts at the line's first character, not at begin, because a quote before the word
  // already ends the upper-casing and must be seen.
  for (std::size_t i = 0; i < end; ++i) {
    const char c = normal_char(line[i], quoted);
    if (i >= begin)
      word.push_back(c);
  }
  return word;
}

TokenKind operation_kind(std::string_view line, const StatementFields &f,
                         const std::vector<std::string> &mnemonics) {
  const std::string word = normal_word(line, f.operation, f.operation_end);
  if (f.label_end > 0) {
    // After a label, a global definition is known by its first letters, the
    // blanks of the rest removed.
    std::string rest;
    // "LABEL ORG $1000" gives the rest "ORG$1000", which begins with ORG. This is tried before the
    // mnemonics, so after a label a global definition wins.
    for (char c : normal_word(line, f.operation, line.size()))
      if (c != ' ')
        rest.push_back(c);
    if (global_definition_at(rest) != nullptr)
      return TokenKind::directive;
  }
  if (std::find(mnemonics.begin(), mnemonics.end(), word) != mnemonics.end())
    return TokenKind::mnemonic;
  // Global definitions are passed over here, so an ORG with no label before it falls through to an
  // unknown operation.
  if (find_directive(word) != nullptr)
    return TokenKind::directive;
  return TokenKind::unknown_operation;
}

// The operand from `at` to its end, a blank or a semicolon outside quotes;
// the comment after it.
void operand_tokens(std::string_view line, std::size_t at, std::vector<LineToken> &out) {
  const std::size_t n = line.size();
  while (at < n) {
    const char c = line[at];
    // Starting one past `at` means each pass takes at least one character, so the loop ends
    // whatever the operand holds.
    std::size_t end = at + 1;
    TokenKind kind = TokenKind::sign;
    if (c == ' ' || c == ';') {
      // A blank is left out of the comment but a semicolon is part of it. A blank that ends the
      // line would give an empty token, which is removed again.
      out.push_back({c == ' ' ? at + 1 : at, n, TokenKind::comment});
      if (c == ' ' && at + 1 >= n)
        out.pop_back();
      return;
    }
    if (is_quote(c)) {
      while (end < n && line[end] != c)
        ++end;
      // Steps over the closing quote; a string that is never closed runs to the end of the line
      // instead.
      end = std::min(end + 1, n);
      kind = TokenKind::string;
    } else if (c == '$' || c == '%' || is_digit(c)) {
      // Letters count as part of a number, so "$0A1B" is one token.
      while (end < n && is_word_char(line[end]))
        ++end;
      kind = TokenKind::number;
    } else if (is_letter(c) || c == '_') {
      while (end < n && is_word_char(line[end]))
        ++end;
      kind = TokenKind::symbol;
      // A DC item's type letters before its quote belong to the string.
      if (end < n && is_quote(line[end])) {
        const char q = line[end];
        ++end;
        while (end < n && line[end] != q)
          ++end;
        end = std::min(end + 1, n);
        kind = TokenKind::string;
      }
    }
    out.push_back({at, end, kind});
    at = end;
  }
}

} // namespace

std::vector<LineToken> line_tokens(std::string_view whole,
                                   const std::vector<std::string> &mnemonics) {
  std::vector<LineToken> out;
  const std::string_view line = whole.substr(0, std::min(whole.size(), kept_length));
  const std::size_t n = line.size();
  if (n > 0) {
    const StatementFields f = statement_fields(line);
    // Text in the first column that forms no label makes the whole line one token: a comment if it
    // starts with a semicolon or is a single character, otherwise an unknown operation.
    if (f.label_end == 0 && line[0] != ' ')
      out.push_back(
          {0, n, line[0] == ';' || n == 1 ? TokenKind::comment : TokenKind::unknown_operation});
    else {
      if (f.label_end > 0)
        out.push_back({0, f.label_end, TokenKind::label});
      // An operation field that begins with neither a letter nor a full
      // stop makes the line a comment.
      if (f.operation < n && !is_letter(line[f.operation]) && line[f.operation] != '.')
        out.push_back({f.operation, n, TokenKind::comment});
      else if (f.operation < n) {
        out.push_back({f.operation, f.operation_end, operation_kind(line, f, mnemonics)});
        operand_tokens(line, f.operand, out);
      }
    }
  }
  // What lies past the kept length is one token of its own, even when the cut falls inside a
  // string.
  if (whole.size() > n)
    out.push_back({n, whole.size(), TokenKind::ignored});
  return out;
}

std::string token_kinds_of_text(std::string_view text, const std::vector<std::string> &mnemonics) {
  std::string kinds(text.size(), ' ');
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
      end = text.size();
    // Token positions count from the start of their line, so start is added to place them in the
    // text.
    for (const LineToken &t : line_tokens(text.substr(start, end - start), mnemonics))
      std::fill(kinds.begin() + static_cast<std::ptrdiff_t>(start + t.begin),
                kinds.begin() + static_cast<std::ptrdiff_t>(start + t.end),
                static_cast<char>(t.kind));
    // Copies up to two line-end characters. In "\n\n" the second belongs to an empty line, which
    // has no tokens to overwrite it and copies it again on the next pass.
    for (std::size_t i = end;
         i < text.size() && (text[i] == '\r' || text[i] == '\n') && i < end + 2; ++i)
      kinds[i] = text[i];
    if (end >= text.size())
      break;
    // CR LF counts as one line end, while a CR or LF alone steps by one. Counting the pair as two
    // would add an empty line.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return kinds;
}

} // namespace chain65
