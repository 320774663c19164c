// A source text as an editor and the assembler both see it: lines cut at
// CR LF, a lone CR or a lone LF, each character one byte (Latin-1, so one
// UTF-16 code unit per byte); and the parts of a statement line, as the
// statement scanner splits it, down to the names its operand refers to.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace chain65::service {

// The lines of `text`, without their line ends; a line end at the very end
// starts no further line. Lines past a Ctrl-Z are kept: an editor shows them.
std::vector<std::string_view> split_lines(std::string_view text);

// The words the assembler knows: the mnemonics (from the opcode table in
// use) and the directives, in upper case.
struct Vocabulary {
  std::set<std::string, std::less<>> mnemonics;
  std::vector<std::string> mnemonic_list; // the same, as line_tokens takes them
  bool is_mnemonic(std::string_view word) const { return mnemonics.count(word) != 0; }
};

// The directives of the operation field, and the keywords that only follow
// a label and define a global symbol.
bool is_directive(std::string_view word);
bool is_global_keyword_prefix(std::string_view rest, std::size_t &keyword_length);
const std::vector<std::string_view> &directive_words();
const std::vector<std::string_view> &global_keywords();

// The letters a to z upper-cased up to the first quote, as the line reader
// puts a line before the scanner sees it.
std::string normal_form(std::string_view line);

// What one source line holds, as the statement scanner splits it.
struct LineParts {
  std::size_t label_end = 0; // the label is [0, label_end); 0 when none
  std::size_t operation = 0; // the operation word [operation, operation_end)
  std::size_t operation_end = 0;
  std::size_t operand = 0;        // the operand and what follows: [operand, size)
  bool comment = false;           // no statement after the label: a comment (or nothing)
  std::string word;               // the operation word in normal form
  bool global_definition = false; // ORG, START, ENTRY or GEQU after a label
  std::size_t keyword_length = 0; // of that keyword, within the operation word
};
LineParts line_parts(std::string_view line);

// A symbol named in a line: where it stands and the name as the assembler
// compares it.
struct NameUse {
  std::size_t start;
  std::size_t length;
  std::string name;
  bool definition; // in the label field
};

// The label defined in the line, and every symbol its operand names.
std::vector<NameUse> line_names(std::string_view line, const Vocabulary &words);

// The operand reference at `column` of the line, or at the label there; a
// name of length 0 when the column holds none.
NameUse name_at(std::string_view line, std::size_t column, const Vocabulary &words);

} // namespace chain65::service
