/*
 * Keeps the directive words in one constant array, each tied to a kind and an action, and searches
 * it in two separate ways: whole-word match for statements and switches, prefix match for global
 * definitions. Neither search returns an entry meant for the other. The pointers handed out lead
 * into the static array, so they hold for the whole run. A caller passes the entry back to its own
 * act, which lets four words share define_global and be told apart by id.
 */
#include "directives/directive_table.h"

#include <array>

#include "base/short_string.h"
#include "directives/dc_directive.h"
#include "directives/dispatch_directive.h"
#include "directives/global_definitions.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// A switch directive's action: one flag of the state on or off.
template <bool AssemblerState::*Flag, bool On> void turn(AssemblerState &st, const Directive &) {
  st.*Flag = On;
}

using K = DirectiveKind;
using D = DirectiveId;

// The size must match the entries: with one too few, the last element would have an empty word and
// a null act, and global_definition_at would take that empty word as the start of any text.
constexpr std::array<Directive, 15> directives{{
    {"ORG", K::global_definition, D::org, define_global},
    {"START", K::global_definition, D::start, define_global},
    {"ENTRY", K::global_definition, D::entry, define_global},
    {"GEQU", K::global_definition, D::gequ, define_global},
    {"DC", K::statement, D::dc, [](AssemblerState &st, const Directive &) { dc_directive(st); }},
    {"APPEND", K::statement, D::append,
     [](AssemblerState &st, const Directive &) { append_directive(st); }},
    {"END", K::statement, D::end, [](AssemblerState &st, const Directive &) { end_directive(st); }},
    {"ANOP", K::statement, D::anop,
     [](AssemblerState &st, const Directive &) { st.cur_line.clear(); }},
    {"TITLE", K::statement, D::title, [](AssemblerState &, const Directive &) {}},
    // Listing to the listing file, or to the console.
    {"PRNTON", K::listing_switch, D::prnton, turn<&AssemblerState::print_flag, true>},
    {"PRNTOFF", K::listing_switch, D::prntoff, turn<&AssemblerState::print_flag, false>},
    // The symbol tables listed, or not.
    {"SYMBOLON", K::listing_switch, D::symbolon, turn<&AssemblerState::symbol_flag, true>},
    {"SYMBOLOFF", K::listing_switch, D::symboloff, turn<&AssemblerState::symbol_flag, false>},
    // The source lines listed, or not.
    {"LISTON", K::listing_switch, D::liston, turn<&AssemblerState::list_flag, true>},
    {"LISTOFF", K::listing_switch, D::listoff, turn<&AssemblerState::list_flag, false>},
}};

} // namespace

std::span<const Directive> directive_table() {
  return directives;
}

const Directive *find_directive(std::string_view word) {
  for (const Directive &d : directives)
    if (d.kind != DirectiveKind::global_definition && d.word == word)
      return &d;
  return nullptr;
}

const Directive *global_definition_at(std::string_view text) {
  // A text shorter than the word cannot match, as substr stops at its end: "OR" is not ORG. No
  // global word begins another, so their order does not affect the result.
  for (const Directive &d : directives)
    if (d.kind == DirectiveKind::global_definition && text.substr(0, d.word.size()) == d.word)
      return &d;
  return nullptr;
}

} // namespace chain65
