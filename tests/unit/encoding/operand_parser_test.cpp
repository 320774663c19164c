#include <gtest/gtest.h>

#include <string>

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
  testing::StateFixture f;

  void SetUp() override {
    f.load_opcodes();
    define("LABEL", 0x1234);
    define("ZP", 0x20);
    define("PTR", 0x1234);
    define("VECTOR", 0x300);
  }

  // Defines a local label through the label field, as a source line would.
  void define(const std::string &name, int value) {
    f.st.address = value;
    f.st.cur_line = name + " ;";
    define_label(f.st);
  }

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
  int mode;
  int value;
  bool unresolved;
  const char *pending; // checked when unresolved
};

// A case is named by its statement, so that test names tell them apart.
void PrintTo(const ModeCase &c, std::ostream *out) {
  *out << ::testing::PrintToString(std::string(c.word) + " " + c.operand);
}

class OperandModes : public OperandParser, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(OperandModes, GiveModeValueAndResolution) {
  const ModeCase &c = GetParam();
  bool unresolved = parse(c.word, c.operand);
  std::string where = std::string(c.word) + " " + c.operand;
  EXPECT_EQ(f.st.addr_mode.value(), c.mode) << where;
  EXPECT_EQ(f.st.operator_.value(), c.value) << where;
  EXPECT_EQ(unresolved, c.unresolved) << where;
  if (c.unresolved) {
    EXPECT_EQ(f.st.pending_label.view(), c.pending) << where;
  }
}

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

TEST_F(OperandParser, GlobalKeywordsHaveNoAccumulatorForm) {
  f.st.opcode = 10; // left by an ASL before
  f.st.instruction = "ORG";
  f.st.cur_line = "A1 ;";
  EXPECT_TRUE(parse_operand(f.st));
  EXPECT_EQ(f.st.pending_label.view(), "A1");
}

TEST_F(OperandParser, GequWithASymbolMakesNoIndexScan) {
  f.st.instruction = "GEQU";
  f.st.addr_mode = 77;
  f.st.cur_line = "LABEL,Z ;";
  EXPECT_FALSE(parse_operand(f.st));
  EXPECT_EQ(f.st.operator_.value(), 0x1234);
  EXPECT_EQ(f.st.addr_mode.value(), 77);
}

TEST_F(OperandParser, SymbolReaderRestoresLabelNameCutTo12) {
  f.st.label_name = "ABCDEFGHIJKLMNOP";
  parse("LDA", "LABEL");
  EXPECT_EQ(f.st.label_name.view(), "ABCDEFGHIJKL");
}

struct ErrorCase {
  const char *word;
  const char *operand;
  const char *message;
};

void PrintTo(const ErrorCase &c, std::ostream *out) {
  *out << ::testing::PrintToString(std::string(c.word) + " " + c.operand);
}

class OperandErrors : public OperandParser, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(OperandErrors, StopTheRun) {
  const ErrorCase &c = GetParam();
  int status = f.run_end_status([&] { parse(c.word, c.operand); });
  EXPECT_EQ(status, 1) << c.operand;
  EXPECT_NE(f.output().find(std::string(c.message) + "\r\n"), std::string::npos) << c.operand;
}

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
