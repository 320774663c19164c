// The directive vocabulary: every word of the language that is no mnemonic,
// in one table in the language's order, with its kind and its action. The
// label field asks it for a global definition after a label, the scanner's
// directive statement for everything else; editors and the page read the
// same words.
#pragma once

#include <span>
#include <string_view>

namespace chain65 {

struct AssemblerState;

enum class DirectiveKind {
  global_definition, // after a label only, known by its first letters: LABEL ORG value
  statement,         // an operation word of its own: DC, APPEND, END, ANOP, TITLE
  listing_switch,    // an operation word that turns one switch of the listing on or off
};

enum class DirectiveId {
  org,
  start,
  entry,
  gequ,
  dc,
  append,
  end,
  anop,
  title,
  prnton,
  prntoff,
  symbolon,
  symboloff,
  liston,
  listoff,
};

struct Directive {
  std::string_view word;
  DirectiveKind kind;
  DirectiveId id;
  // Carries the directive out: on the operand in cur_line, or, for a global
  // definition, on the rest of the line from the word on.
  void (*act)(AssemblerState &st, const Directive &self);
};

// Every directive, in the language's order.
std::span<const Directive> directive_table();

// The directive statement or switch whose word is `word`, or null; a global
// definition's word is none of them.
const Directive *find_directive(std::string_view word);

// The global definition whose word begins `text` (what follows a label,
// blanks removed), or null: "ORGAN" is ORG, "STARTUP" is START.
const Directive *global_definition_at(std::string_view text);

} // namespace chain65
