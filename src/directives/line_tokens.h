// The tokens of a source line as the assembler reads it, for highlighting in
// the page and in editors: the label, the operation word (a mnemonic, a
// directive or neither), and in the operand numbers, strings, names and
// signs, then the comment. The fields are the statement scanner's
// (statement_fields), the words are compared in the normal form, and the
// directives are those of the directive table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace chain65 {

enum class TokenKind : char {
  label = 'L',
  mnemonic = 'M',
  directive = 'D',
  unknown_operation = 'U', // neither: a syntax error when the line is assembled
  number = 'N',
  string = 'S',
  symbol = 'Y',
  sign = 'P', // # ( ) , + - and the like
  comment = 'C',
  ignored = 'I', // past the 80 characters a line keeps
};

struct LineToken {
  std::size_t begin; // line[begin, end)
  std::size_t end;
  TokenKind kind;
};

// The tokens of `line` (without its line end), in order, blanks between them
// left out; `mnemonics` holds the instruction words in upper case, as the
// opcode table names them.
std::vector<LineToken> line_tokens(std::string_view line,
                                   const std::vector<std::string> &mnemonics);

// One kind letter (TokenKind's value, a blank for none) for each character
// of `text`, its line ends kept as they are: the form the page reads.
std::string token_kinds_of_text(std::string_view text, const std::vector<std::string> &mnemonics);

} // namespace chain65
