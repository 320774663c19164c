// The directive vocabulary and the DC items: the table holds the language's
// words and finds them as the language does, and each DC item places the
// bytes its rule gives, or stops the run with its error.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "diagnostics/error_codes.h"
#include "directives/dc_directive.h"
#include "directives/directive_table.h"
#include "state/assembler_state.h"
#include "test_support.h"

namespace chain65 {
namespace {

TEST(DirectiveTable, HoldsTheLanguagesWordsInItsOrder) {
  std::vector<std::string> words;
  for (const Directive &d : directive_table())
    words.emplace_back(d.word);
  EXPECT_EQ(words, (std::vector<std::string>{"ORG", "START", "ENTRY", "GEQU", "DC", "APPEND", "END",
                                             "ANOP", "TITLE", "PRNTON", "PRNTOFF", "SYMBOLON",
                                             "SYMBOLOFF", "LISTON", "LISTOFF"}));
}

// A global definition is known after a label by its first letters alone,
// and never as an operation word; every other directive by its whole word.
TEST(DirectiveTable, FindsWordsAsTheLanguageDoes) {
  struct Case {
    const char *text;
    const char *global; // the definition found after a label, or null
    const char *word;   // the directive found as an operation word, or null
  };
  const Case cases[] = {
      {"ORG $C000 ;", "ORG", nullptr}, {"ORGAN", "ORG", nullptr},   {"STARTUP", "START", nullptr},
      {"ENTRY", "ENTRY", nullptr},     {"GEQU 5", "GEQU", nullptr}, {"GEQ", nullptr, nullptr},
      {"DC", nullptr, "DC"},           {"DCX", nullptr, nullptr},   {"LISTOFF", nullptr, "LISTOFF"},
      {"LISTOF", nullptr, nullptr},    {"TITLE", nullptr, "TITLE"}, {"org", nullptr, nullptr},
  };
  auto word_of = [](const Directive *d) {
    return d == nullptr ? std::string("-") : std::string(d->word);
  };
  auto or_none = [](const char *word) { return std::string(word == nullptr ? "-" : word); };
  for (const Case &c : cases) {
    EXPECT_EQ(word_of(global_definition_at(c.text)), or_none(c.global)) << c.text;
    EXPECT_EQ(word_of(find_directive(c.text)), or_none(c.word)) << c.text;
  }
}

TEST(DirectiveTable, SwitchesTurnTheirFlag) {
  testing::StateFixture f;
  struct Case {
    const char *word;
    bool AssemblerState::*flag;
    bool on;
  };
  const Case cases[] = {
      {"PRNTOFF", &AssemblerState::print_flag, false},
      {"PRNTON", &AssemblerState::print_flag, true},
      {"SYMBOLOFF", &AssemblerState::symbol_flag, false},
      {"SYMBOLON", &AssemblerState::symbol_flag, true},
      {"LISTOFF", &AssemblerState::list_flag, false},
      {"LISTON", &AssemblerState::list_flag, true},
  };
  for (const Case &c : cases) {
    const Directive *d = find_directive(c.word);
    ASSERT_NE(d, nullptr) << c.word;
    EXPECT_EQ(d->kind, DirectiveKind::listing_switch) << c.word;
    f.st.*c.flag = !c.on;
    d->act(f.st, *d);
    EXPECT_EQ(f.st.*c.flag, c.on) << c.word;
  }
}

// One DC statement's operand, and what it places: bytes, or the run stopped
// with an error.
struct DcCase {
  const char *name;
  const char *operand;
  std::vector<int> bytes; // the bytes placed, when it succeeds
  int error;              // else the error's code
};

void PrintTo(const DcCase &c, std::ostream *out) {
  *out << c.operand;
}

class DcItems : public ::testing::TestWithParam<DcCase> {};

// Symbols every case can see: SMALL $0012, BIG $1234.
TEST_P(DcItems, PlaceTheirBytesOrStop) {
  const DcCase &c = GetParam();
  testing::StateFixture f;
  f.define_local("SMALL", 0x12);
  f.define_local("BIG", 0x1234);
  f.st.address = 0x1000;
  f.st.instruction = "DC";
  f.st.cur_line = std::string(c.operand) + " ;";
  const int status = f.run_end_status([&] { dc_directive(f.st); });
  if (c.error == 0) {
    EXPECT_EQ(status, -1) << f.output();
    std::vector<int> placed(f.st.object_code.begin(),
                            f.st.object_code.begin() + f.st.object_loc.value());
    EXPECT_EQ(placed, c.bytes);
  } else {
    EXPECT_EQ(status, 1);
    const std::string message(error_texts(static_cast<ErrorCode>(c.error)).console);
    EXPECT_NE(f.output().find(message), std::string::npos) << f.output();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DcItems,
    ::testing::Values(DcCase{"byte_of_symbol", "I1'SMALL'", {0x12}, 0},
                      DcCase{"byte_too_large", "I1'BIG'", {}, 15},
                      DcCase{"byte_of_unknown", "I1'NONE'", {}, 7},
                      DcCase{"hex_pairs", "H'0A1bFF'", {0x0A, 0x1B, 0xFF}, 0},
                      DcCase{"hex_odd", "H'0A1'", {}, 13}, DcCase{"hex_bad_digit", "H'0G'", {}, 14},
                      DcCase{"address_low_first", "A'BIG'", {0x34, 0x12}, 0},
                      // A name defined later: two bytes, patched at the end of the file.
                      DcCase{"address_forward", "A'LATER'", {0, 0}, 0},
                      DcCase{"characters", "C'Hi 5'", {'H', 'i', ' ', '5'}, 0},
                      DcCase{"characters_in_double_quotes", "C\"A'B\"", {'A', '\'', 'B'}, 0},
                      DcCase{"unknown_type", "X'00'", {}, 12}, DcCase{"no_quote", "H00", {}, 12},
                      DcCase{"unclosed", "C'ABC", {}, 12}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace chain65
