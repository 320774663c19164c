/*
 * Runs single statements through the operand parser and checks the mode, value and pending name it
 * leaves in the assembler state. The fixture loads the opcode table and a few local symbols; each
 * statement then has its instruction looked up before its operand is parsed, since the same
 * operand can mean different things after different instructions. Tables hold the accepted and the
 * rejected forms, and separate tests cover origin and constant operands. A randomized test
 * compares read_symbol_operand with plain_lookup, a simple evaluation of the same reference over
 * the same symbol tables. Where a run may end early, run_end_status turns that into a status to
 * compare.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/numeric_text.h"
#include "encoding/opcode_table.h"
#include "encoding/operand_parser.h"
#include "source/label_field.h"
#include "symbols/symbol_tables.h"
#include "test_support.h"

namespace chain65 {
namespace {

// Symbols every case can see: LABEL $1234, ZP $0020, PTR $1234, VECTOR $0300.
class OperandParser : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test and each table row, so no state carries over
  // from one case to the next.
  testing::StateFixture f;

  // The opcodes must be loaded before parse can look up a word. ZP is the one symbol below 256,
  // which makes it the zero-page case.
  void SetUp() override {
    f.load_opcodes();
    f.define_local("LABEL", 0x1234);
    f.define_local("ZP", 0x20);
    f.define_local("PTR", 0x1234);
    f.define_local("VECTOR", 0x300);
  }

  // The order matters: find_opcode works from st.instruction, and the parser then relies on the
  // result. The appended " ;" ends the operand as a comment would, so an empty operand still
  // leaves a line to read. The result is true when the operand has to wait for a later definition.
  bool parse(const std::string &word, const std::string &operand) {
    f.st.instruction = word;
    find_opcode(f.st);
    f.st.cur_line = operand + " ;";
    return parse_operand(f.st);
  }
};

struct ModeCase {
  const char *word;
  const char *operand;
  // Offset added to the instruction's base code to form the opcode: LDA has base $A9, so 4 gives
  // $AD (absolute) and -4 gives $A5 (zero page). 98 and 99 are no offsets but mark a statement
  // without an operand address and a branch.
  int mode;
  // Signed 16-bit, so 65535 reads back as -1. An unresolved operand holds 32767 as a placeholder.
  int value;
  bool unresolved;
  const char *pending; // checked when unresolved
};

// A case is named by its statement, so that test names tell them apart.
void PrintTo(const ModeCase &c, std::ostream *out) {
  *out << ::testing::PrintToString(std::string(c.word) + " " + c.operand);
}

// The fixture is not itself parameterized, so the table row comes in through WithParamInterface.
class OperandModes : public OperandParser, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(OperandModes, GiveModeValueAndResolution) {
  const ModeCase &c = GetParam();
  bool unresolved = parse(c.word, c.operand);
  std::string where = std::string(c.word) + " " + c.operand;
  EXPECT_EQ(f.st.addr_mode.value(), c.mode) << where;
  EXPECT_EQ(f.st.operator_.value(), c.value) << where;
  EXPECT_EQ(unresolved, c.unresolved) << where;
  // A resolved operand promises nothing about pending_label, so it is compared only when the name
  // has to wait.
  if (c.unresolved) {
    EXPECT_EQ(f.st.pending_label.view(), c.pending) << where;
  }
}

// After ASL or ROR, an A followed by nothing, a digit or a comma is the accumulator, while AB is a
// symbol. A branch without an operand gets 98 here, not the 99 it has with one.
INSTANTIATE_TEST_SUITE_P(Implied, OperandModes,
                         ::testing::Values(ModeCase{"NOP", "", 98, 0, false, ""},
                                           ModeCase{"NOP", "; comment", 98, 0, false, ""},
                                           ModeCase{"ASL", "A", 98, 0, false, ""},
                                           ModeCase{"ASL", "", 98, 0, false, ""},
                                           ModeCase{"ASL", "A1", 98, 0, false, ""},
                                           ModeCase{"ROR", "A,X", 98, 0, false, ""},
                                           ModeCase{"ASL", "AB", 4, 32767, true, "AB"},
                                           ModeCase{"BNE", "", 98, 0, false, ""},
                                           ModeCase{"BRK", "", 98, 0, false, ""}));

// The value is kept whole: #LABEL gives $1234, and only the < or > prefix picks a byte. A lone #
// and #1;X both count as resolved with value 0. A is an ordinary name here, and a waiting name
// keeps its prefix.
INSTANTIATE_TEST_SUITE_P(Immediate, OperandModes,
                         ::testing::Values(ModeCase{"LDA", "#$41", 0, 65, false, ""},
                                           ModeCase{"LDA", "#65", 0, 65, false, ""},
                                           ModeCase{"LDA", "#'A'", 0, 65, false, ""},
                                           ModeCase{"LDA", "#\"A\"", 0, 65, false, ""},
                                           ModeCase{"LDA", "#'a'", 0, 97, false, ""},
                                           ModeCase{"LDA", "#", 0, 0, false, ""},
                                           ModeCase{"LDA", "#-1", 0, -1, false, ""},
                                           ModeCase{"LDA", "#1;X", 0, 0, false, ""},
                                           ModeCase{"LDA", "#LABEL", 0, 0x1234, false, ""},
                                           ModeCase{"LDA", "#<LABEL", 0, 0x34, false, ""},
                                           ModeCase{"LDA", "#>LATER", 0, 32767, true, ">LATER"},
                                           ModeCase{"LDA", "#A", 0, 32767, true, "A"}));

// Zero page is chosen by value and not by the digits written, so $0010 gets -4 just like $10, but
// JMP and JSR stay absolute. A name not yet known is taken as absolute. $7FFF resolves to 32767,
// the same number as the placeholder, so only the returned flag tells the two apart. With two
// indexes the last one counts: LABEL,X,Y gives 16. The semicolon in LABEL;X does not end the name.
INSTANTIATE_TEST_SUITE_P(
    Direct, OperandModes,
    ::testing::Values(
        ModeCase{"LDA", "$10", -4, 16, false, ""}, ModeCase{"LDA", "$0010", -4, 16, false, ""},
        ModeCase{"LDA", "$100", 4, 256, false, ""}, ModeCase{"LDA", "65535", 4, -1, false, ""},
        ModeCase{"LDA", "$10,X", 12, 16, false, ""}, ModeCase{"LDA", "$10,Y", 16, 16, false, ""},
        ModeCase{"LDY", "$10,X", 12, 16, false, ""}, ModeCase{"LDX", "$10,Y", 12, 16, false, ""},
        ModeCase{"LDX", "$1234,Y", 20, 0x1234, false, ""},
        ModeCase{"STX", "$10,Y", 12, 16, false, ""},
        ModeCase{"STX", "$1234,Y", 16, 0x1234, false, ""},
        ModeCase{"LDA", "$1234,X", 20, 0x1234, false, ""},
        ModeCase{"LDA", "$1234,Y", 16, 0x1234, false, ""},
        ModeCase{"LDA", "$10 ,X", 12, 16, false, ""},
        ModeCase{"LDA", "LABEL ,X", 20, 0x1234, false, ""},
        ModeCase{"LDA", "LABEL,X,Y", 16, 0x1234, false, ""},
        ModeCase{"LDA", "ZP", -4, 0x20, false, ""}, ModeCase{"JMP", "$0010", 4, 16, false, ""},
        ModeCase{"JSR", "$0020", 4, 32, false, ""}, ModeCase{"JMP", "ZP", 4, 0x20, false, ""},
        ModeCase{"BIT", "$10", -4, 16, false, ""}, ModeCase{"LDA", "$7FFF", 4, 32767, false, ""},
        ModeCase{"LDA", "LATER", 4, 32767, true, "LATER"},
        ModeCase{"LDA", "A", 4, 32767, true, "A"}, ModeCase{"LDA", "A+1", 4, 32767, true, "A+1"},
        ModeCase{"LDA", "LABEL;X", 4, 32767, true, "LABEL;X"},
        ModeCase{"LDA", "LONGERNAME+1234", 4, 32767, true, "LONGERNAME+1"}));

// The index letter decides the form, not the place of the bracket: (PTR),X gives -8 just as
// (PTR,X) does. A number in brackets waits under its own text, and so does a branch target, even
// one already defined like LABEL. Unlike in the direct forms, a semicolon ends a branch target.
INSTANTIATE_TEST_SUITE_P(IndirectAndBranch, OperandModes,
                         ::testing::Values(ModeCase{"JMP", "(VECTOR)", 36, 0x300, false, ""},
                                           ModeCase{"LDA", "(PTR,X)", -8, 0x1234, false, ""},
                                           ModeCase{"LDA", "(PTR),Y", 8, 0x1234, false, ""},
                                           ModeCase{"LDA", "(PTR),X", -8, 0x1234, false, ""},
                                           ModeCase{"LDA", "(PTR,Y)", 8, 0x1234, false, ""},
                                           ModeCase{"JMP", "($FFFC)", 36, 32767, true, "$FFFC"},
                                           ModeCase{"LDA", "($20),Y", 8, 32767, true, "$20"},
                                           ModeCase{"BNE", "LOOP", 99, 32767, true, "LOOP"},
                                           ModeCase{"BNE", "LABEL", 99, 32767, true, "LABEL"},
                                           ModeCase{"BNE", "LOOP;X", 99, 32767, true, "LOOP"},
                                           ModeCase{"BNE", "$1234", 99, 32767, true, "$1234"},
                                           ModeCase{"BEQ", "ABCDEFGHIJKLMNO", 99, 32767, true,
                                                    "ABCDEFGHIJKL"}));

// A1 after ASL is the accumulator, as the Implied table shows. With OperandOf::origin it has to be
// read as a name, whatever opcode the previous statement left in the state.
TEST_F(OperandParser, GlobalKeywordsHaveNoAccumulatorForm) {
  f.st.opcode = 10; // left by an ASL before
  f.st.instruction = "ORG";
  f.st.cur_line = "A1 ;";
  EXPECT_TRUE(parse_operand(f.st, OperandOf::origin));
  EXPECT_EQ(f.st.pending_label.view(), "A1");
}

// 77 is a marker that must survive, which shows that the parser sets no mode here. The index Z
// goes unnoticed, though (PTR,Z) after LDA is a label error.
TEST_F(OperandParser, GequWithASymbolMakesNoIndexScan) {
  f.st.instruction = "GEQU";
  f.st.addr_mode = 77;
  f.st.cur_line = "LABEL,Z ;";
  EXPECT_FALSE(parse_operand(f.st, OperandOf::constant));
  EXPECT_EQ(f.st.operator_.value(), 0x1234);
  EXPECT_EQ(f.st.addr_mode.value(), 77);
}

TEST_F(OperandParser, SymbolReaderRestoresLabelNameCutTo12) {
  f.st.label_name = "ABCDEFGHIJKLMNOP";
  parse("LDA", "LABEL");
  EXPECT_EQ(f.st.label_name.view(), "ABCDEFGHIJKL");
}

// The plain steps of a symbol reference: name, byte prefix and operator cut
// by position, the local table searched upward, the global table downward.
struct PlainLookup {
  bool found = false;
  // The name is the bare A, which stays unresolved even when a symbol A was found.
  bool is_a = false;
  // The division has no 16-bit result, so the reader is expected to end the run.
  bool failed_division = false;
  int value = 0;
};

// The expected result, computed from the reference text alone: a prefix is applied to the symbol's
// value first and the operator to what that leaves. With LABEL at $1234, >LABEL+1 is $12 + 1 =
// $13, not a byte of $1235.
PlainLookup plain_lookup(const AssemblerState &st, std::string_view reference) {
  std::string_view name = reference;
  char op = 0;
  Int16 number;
  // The first operator sign splits the text, so in ZP*-1 the minus belongs to the number.
  const std::size_t p = reference.find_first_of("+-*/");
  if (p != std::string_view::npos) {
    op = reference[p];
    number = number_value(reference.substr(p + 1));
    name = reference.substr(0, p);
  }
  char prefix = 0;
  if (!name.empty() && (name[0] == '<' || name[0] == '>')) {
    prefix = name[0];
    name.remove_prefix(1);
  }
  PlainLookup result;
  result.is_a = name == "A";
  Int16 value;
  // Entries occupy 1 to local_count - 1, and the first match wins.
  for (Int16 i = 1; i < st.local_count && !result.found; ++i)
    if (st.local_symbols[i].name == name) {
      result.found = true;
      value = st.local_symbols[i].value;
    }
  // Searching from the newest entry down makes G give $C020, not the earlier $C010. A local match
  // ends the search before it starts, so LABEL stays $1234 despite the global $0F00.
  for (Int16 i = st.global_count - 1; i >= Int16(1) && !result.found && !result.is_a; i -= 1)
    if (st.global_symbols[i].name == name) {
      result.found = true;
      value = st.global_symbols[i].value;
    }
  if (!result.found)
    return result;
  if (prefix == '>')
    value = value.high_byte();
  if (prefix == '<')
    value = value.low_byte();
  if (op == '+')
    value += number;
  if (op == '-')
    value -= number;
  if (op == '*')
    value = value * number;
  if (op == '/') {
    // Besides a zero divisor, -32768 / -1 fails too, as 32768 does not fit in 16 bits.
    result.failed_division = number == Int16(0) || (value == Int16(-32768) && number == Int16(-1));
    if (!result.failed_division)
      value = Int16(value.value() / number.value());
  }
  result.value = value.value();
  return result;
}

// The symbol reader against its plain steps: label_name saved (12
// characters), the reference stored into it (capacity 40) and evaluated
// there, pending_label taken from it, label_name given back.
TEST_F(OperandParser, ReadsASymbolAsThePlainSteps) {
  // The entry is filled at index global_count and counted afterwards, so the next definition takes
  // a new slot.
  auto define_global = [&](const char *name, int value) {
    SymbolEntry &entry = f.st.global_symbols[f.st.global_count];
    entry.name = name;
    entry.value = value;
    count_global_entry(f.st);
  };
  define_global("G", 0xC010);
  define_global("LABEL", 0x0F00); // a global under a local's name
  define_global("G", 0xC020);     // defined again: the latest counts
  f.define_local("A", 0x44);      // a local A: the bare name A still waits
  // The fixed seed repeats the same draws on each run, so a failing round can be reproduced.
  std::mt19937 random(41);
  // VERYLONGNAME has exactly 12 characters and VERYLONGNAME1 has 13, one on each side of the cut
  // that pending_label makes.
  const char *const names[] = {"LABEL",
                               "ZP",
                               "PTR",
                               "G",
                               "A",
                               "NOPE",
                               "VERYLONGNAME",
                               "VERYLONGNAME1",
                               "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"};
  const char *const numbers[] = {
      "1", "$10",  "2",     "-1",  "X", "", "0000000000000000000000000000000000001",
      "7", "1234", "65535", "0099"};
  // A blank, comma, closing bracket or the end of the text finishes a reference. The semicolon in
  // ";X ;" does not and becomes part of it.
  const char *const ends[] = {" ;", ",X ;", ")", "),Y ;", ";X ;", ""};
  const char *const old_labels[] = {"", "OLD", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
  for (int round = 0; round < 20000; ++round) {
    const char *const prefixes[] = {"", "<", ">"};
    std::string reference = prefixes[random() % 3];
    reference += names[random() % std::size(names)];
    if (random() % 2 == 0)
      reference +=
          std::string("+-*/").substr(random() % 4, 1) + numbers[random() % std::size(numbers)];
    const std::string line =
        std::string(random() % 3 == 0 ? "LDA " : "") + reference + ends[random() % std::size(ends)];
    const std::string old_label = old_labels[random() % std::size(old_labels)];
    f.st.cur_line = line;
    strip_leading_blanks(f.st.cur_line);
    // In about a third of the rounds the operand is reached by dropping "LDA " from the front of
    // the line, as opposed to starting the line.
    f.st.cur_line.drop_front(line.starts_with("LDA ") ? 4 : 0);
    // Copied before the call, so that the line can be compared with it afterwards.
    const std::string operand(f.st.cur_line.view());
    f.st.label_name = old_label;
    // 555 and PENDING are markers that show whether the reader wrote to these fields.
    f.st.operator_ = 555;
    f.st.pending_label = "PENDING";
    bool unresolved = false;
    const int status = f.run_end_status([&] { unresolved = read_symbol_operand(f.st); });

    // Cut as the reader should cut it: at the first blank, comma or closing bracket, then to 40
    // characters.
    ShortString<40> work(operand.substr(0, operand.find_first_of(", )")));
    const PlainLookup plain = plain_lookup(f.st, work.view());
    const std::string where = "'" + operand + "' label_name '" + old_label + "'";
    // A run that was ended leaves no result to compare, so the round stops after its status.
    if (plain.failed_division) {
      ASSERT_EQ(status, 200) << where;
      continue;
    }
    // -1 means that the call returned without ending the run.
    ASSERT_EQ(status, -1) << where;
    const bool plain_unresolved = !(plain.found || plain.is_a) || plain.is_a;
    ASSERT_EQ(unresolved, plain_unresolved) << where;
    ASSERT_EQ(f.st.operator_.value(), plain_unresolved ? 32767 : (plain.found ? plain.value : 555))
        << where;
    // The whole reference waits, prefix and operator included, cut to 12 characters. A resolved
    // one must leave the marker alone.
    ASSERT_EQ(f.st.pending_label.view(),
              plain_unresolved ? ShortString<12>(work.view()).view() : "PENDING")
        << where;
    ASSERT_EQ(f.st.label_name.view(), ShortString<12>(old_label).view()) << where;
    // Reading does not consume the line: the index after the symbol must still be there for the
    // caller.
    ASSERT_EQ(f.st.cur_line.view(), operand) << where;
  }
}

struct ErrorCase {
  const char *word;
  const char *operand;
  // Matched together with its line end, so the output line must end right after this text.
  const char *message;
};

void PrintTo(const ErrorCase &c, std::ostream *out) {
  *out << ::testing::PrintToString(std::string(c.word) + " " + c.operand);
}

class OperandErrors : public OperandParser, public ::testing::WithParamInterface<ErrorCase> {};

// These errors end the run with status 1, unlike the 200 of a failed division, so parse gives no
// result to look at.
TEST_P(OperandErrors, StopTheRun) {
  const ErrorCase &c = GetParam();
  int status = f.run_end_status([&] { parse(c.word, c.operand); });
  EXPECT_EQ(status, 1) << c.operand;
  EXPECT_NE(f.output().find(std::string(c.message) + "\r\n"), std::string::npos) << c.operand;
}

// Several rows sit next to an accepted form: <LABEL needs the # in front, and a blank may stand
// before the comma ("$10 ,X") but not after it. A quoted immediate must hold one character and be
// closed.
INSTANTIATE_TEST_SUITE_P(Table, OperandErrors,
                         ::testing::Values(ErrorCase{"LDA", "<LABEL", "Operator error."},
                                           ErrorCase{"LDA", "-1", "Operator error."},
                                           ErrorCase{"LDA", "%1010", "Operator error."},
                                           ErrorCase{"LDA", "'A'", "Operator error."},
                                           ErrorCase{"LDA", "$10, X", "Label error."},
                                           ErrorCase{"LDA", "LABEL A,B", "Label error."},
                                           ErrorCase{"LDA", "(PTR,Z)", "Label error."},
                                           ErrorCase{"LDA", "#'AB'", "String error."},
                                           ErrorCase{"LDA", "#'A", "String error."}));

} // namespace
} // namespace chain65
