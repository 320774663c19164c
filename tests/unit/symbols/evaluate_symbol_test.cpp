/*
 * Checks how a reference made of an optional prefix, a name and an optional operator is turned
 * into a 16-bit value. SetUp defines L and G through the label field, then eval puts the reference
 * in label_name, calls evaluate_symbol and returns both its answer and the value. Definitions add
 * up in the fixture's tables during a test, so their order decides which entry is found. Failures
 * that end the run are caught as a status by run_end_status.
 */
#include <gtest/gtest.h>

#include <string>

#include "source/label_field.h"
#include "symbols/evaluate_symbol.h"
#include "symbols/symbol_tables.h"
#include "test_support.h"

namespace chain65 {
namespace {

// A local label L at $1234 and a global symbol G at $C010.
class EvaluateSymbol : public ::testing::Test {
protected:
  testing::StateFixture f;

  void SetUp() override {
    f.define_local("L", 0x1234);
    f.define_global_constant("G", "$C010");
  }

  // The reference's value, or `untouched` when the search leaves it alone.
  std::pair<bool, int> eval(const std::string &reference, int untouched = -999) {
    f.st.label_name = reference;
    Int16 value = untouched;
    bool found = evaluate_symbol(f.st, value);
    return {found, value.value()};
  }
};

// Values are signed 16-bit: $C010 is 49168 - 65536 = -16368, and G+$4000 wraps from $10010 to
// $0010. In L+X the operand is no number and adds nothing.
TEST_F(EvaluateSymbol, NamesPrefixesAndOperators) {
  struct Case {
    const char *reference;
    int value;
  } cases[] = {{"L", 0x1234},   {"G", -16368},    {"L+1", 0x1235},     {"L-$34", 0x1200},
               {"L*2", 0x2468}, {"L/16", 0x0123}, {">L", 0x12},        {"<L", 0x34},
               {">G+1", 0xC1},  {"L+X", 0x1234},  {"G+$4000", 0x0010}, {"L/-2", -0x091A}};
  for (const Case &c : cases)
    EXPECT_EQ(eval(c.reference), std::make_pair(true, c.value)) << c.reference;
}

TEST_F(EvaluateSymbol, ThePrefixComesBeforeTheArithmetic) {
  f.define_local("H", 0x12FF);
  // The low byte $FF is taken first and then grows to $0100; adding first would give $1300 and a
  // low byte of 0.
  EXPECT_EQ(eval("<H+1"), std::make_pair(true, 0x0100));
}

TEST_F(EvaluateSymbol, UnknownNamesLeaveTheValueAlone) {
  EXPECT_EQ(eval("NOPE"), std::make_pair(false, -999));
  EXPECT_EQ(eval("+5"), std::make_pair(false, -999));
  EXPECT_EQ(eval("l"), std::make_pair(false, -999)); // case counts
}

TEST_F(EvaluateSymbol, TheNameAIsTrueWithoutAValue) {
  EXPECT_EQ(eval("A"), std::make_pair(true, -999));
  f.st.label_name = "A";
  Int16 value = 5;
  SymbolLookup found = lookup_symbol(f.st, value);
  EXPECT_TRUE(found.name_is_a);
  EXPECT_FALSE(found.in_table);
  // Once A is a local label the table entry counts, so A+1 gives $4000 + 1.
  f.define_local("A", 0x4000);
  f.st.label_name = "A+1";
  found = lookup_symbol(f.st, value);
  EXPECT_TRUE(found.in_table);
  EXPECT_EQ(value.value(), 0x4001);
}

TEST_F(EvaluateSymbol, LocalHidesGlobalAndTheFirstLocalWins) {
  f.define_local("G", 0x0100);
  // The second local G is accepted but stays hidden behind the first. Emptying the local table
  // brings the global G back and removes L.
  f.define_local("G", 0x0200);
  EXPECT_EQ(eval("G"), std::make_pair(true, 0x0100));
  empty_local_table(f.st);
  EXPECT_EQ(eval("G"), std::make_pair(true, -16368));
  EXPECT_EQ(eval("L"), std::make_pair(false, -999));
}

TEST_F(EvaluateSymbol, TheLatestGlobalWins) {
  f.define_global_constant("K", "1");
  f.define_global_constant("Q", "K+1"); // Q is a new name
  EXPECT_EQ(eval("Q"), std::make_pair(true, 2));
  // A duplicate stops the run, so the later entry is never counted.
  int status = f.run_end_status([&] { f.define_global_constant("K", "7"); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(eval("K"), std::make_pair(true, 1));
}

TEST_F(EvaluateSymbol, LabelNameComesBackCutTo24) {
  // The reference has 27 characters, and its last three are gone afterwards.
  eval("L+1234567890123456789012345");
  EXPECT_EQ(f.st.label_name.view(), "L+1234567890123456789012");
}

TEST_F(EvaluateSymbol, DivisionFailuresEndTheRunWith200) {
  // X counts as zero, as it does in L+X, so both references divide by zero. Each gets its own
  // fixture, so the output checked holds one message only.
  for (const char *reference : {"L/0", "L/X"}) {
    testing::StateFixture g;
    g.st.address = 0x1234;
    g.st.cur_line = "L ;";
    define_label(g.st);
    g.st.label_name = reference;
    Int16 value;
    EXPECT_EQ(g.run_end_status([&] { evaluate_symbol(g.st, value); }), 200) << reference;
    EXPECT_EQ(g.output().substr(0, 18), "Runtime error 200 ") << reference;
  }
  // $8000 is -32768, and dividing it by -1 gives 32768, one more than 16 signed bits can hold.
  f.define_global_constant("M", "$8000");
  f.st.label_name = "M/-1";
  Int16 value;
  EXPECT_EQ(f.run_end_status([&] { evaluate_symbol(f.st, value); }), 200);
}

} // namespace
} // namespace chain65
