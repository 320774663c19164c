// Where located diagnostics point: the fields of a source line as the
// scanner splits it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "diagnostics/report.h"

namespace chain65 {
namespace {

struct FieldCase {
  const char *name;
  const char *line;
  int operation; // column of the operation field
  int operand;   // column of the operand field
};

void PrintTo(const FieldCase &c, std::ostream *out) {
  *out << ::testing::PrintToString(std::string(c.line));
}

class FieldColumn : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldColumn, FollowsTheScannersSplit) {
  const FieldCase &c = GetParam();
  EXPECT_EQ(field_column(c.line, Field::label), 1) << c.line;
  EXPECT_EQ(field_column(c.line, Field::operation), c.operation) << c.line;
  EXPECT_EQ(field_column(c.line, Field::operand), c.operand) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Table, FieldColumn,
                         ::testing::Values(FieldCase{"label", "LOOP     LDA  #1", 10, 15},
                                           FieldCase{"no_label", "         RTS", 10, 13},
                                           FieldCase{"comment_after", " LDA #1 ; x", 2, 6},
                                           FieldCase{"one_character", "L", 1, 2},
                                           FieldCase{"empty", "", 1, 1},
                                           // A tab is no separator: the label runs on to the blank.
                                           FieldCase{"tab_in_label", "L\tLDA #1", 7, 9},
                                           // A comment in column 1 is no label.
                                           FieldCase{"comment_line", ";L LDA", 1, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace chain65
