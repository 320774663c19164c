// The fields of a line as statement_fields finds them, and the columns
// located diagnostics name, held to the scanner's own cuts of the label and
// the operation word on random lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "base/statement_fields.h"
#include "base/text_scan.h"
#include "diagnostics/report.h"
#include "source/label_field.h"
#include "source/statement_scanner.h"
#include "state/assembler_state.h"
#include "test_support.h"

namespace chain65 {
namespace {

// A line of words from an alphabet that holds every character the split
// looks at, its first word short enough to be a label.
std::string random_line(std::mt19937 &random) {
  static constexpr std::string_view alphabet = "  ;;LDA#1\t'x,";
  std::string line;
  const std::size_t n = random() % 40;
  for (std::size_t i = 0; i < n; ++i)
    line += alphabet[random() % alphabet.size()];
  const std::size_t first = line.find(' ');
  if (first != std::string::npos && first > 11)
    line.erase(11, first - 11);
  if (first == std::string::npos && line.size() > 11)
    line.resize(11);
  return line;
}

TEST(StatementFields, AreWhereTheScannerCutsTheLine) {
  testing::StateFixture f;
  AssemblerState &st = f.st;
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    const std::string line = random_line(random);
    std::string normal = line + " ;";
    put_normal_form(normal.data(), normal.size());
    st.cur_line = normal;
    // Where the rest of cur_line starts in the line; at most its end.
    auto position = [&] {
      return std::min(normal.size() - static_cast<std::size_t>(st.cur_line.length()), line.size());
    };
    // The label field's test, as scan_label_field makes it.
    const bool labelled = st.cur_line.length() > 3 && line[0] != ' ' && line[0] != ';';
    std::size_t label_end = 0;
    if (labelled) {
      cut_label(st);
      label_end = st.label_name.length();
    } else {
      strip_leading_blanks(st.cur_line);
    }
    const std::size_t operation = position();
    cut_operation_word(st);
    const std::size_t operand = position();

    const StatementFields fields = statement_fields(line);
    EXPECT_EQ(fields.label_end, label_end) << '"' << line << '"';
    EXPECT_EQ(fields.operation, operation) << '"' << line << '"';
    EXPECT_EQ(fields.operand, operand) << '"' << line << '"';
    if (operation < line.size()) {
      EXPECT_EQ(line.substr(fields.operation, fields.operation_end - fields.operation),
                line.substr(operation, st.instruction.length()))
          << '"' << line << '"';
    }
    // The columns that located diagnostics name, from 1.
    EXPECT_EQ(field_column(line, Field::label), 1);
    EXPECT_EQ(field_column(line, Field::operation), static_cast<int>(operation) + 1) << line;
    EXPECT_EQ(field_column(line, Field::operand), static_cast<int>(operand) + 1) << line;
  }
}

} // namespace
} // namespace chain65
