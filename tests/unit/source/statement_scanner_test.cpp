// The cuts of the statement scanner against the plain steps they stand for:
// positions counted one by one, every rest stored as a new value into a
// ShortString, blanks removed one character at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "source/label_field.h"
#include "source/statement_scanner.h"
#include "test_support.h"

namespace chain65 {
namespace {

using testing::StateFixture;

void strip_one_by_one(ShortString<80> &s) {
  while (!s.empty() && s.at(1) == ' ')
    s = substring(s, 2, 9999);
}

// A line as the reader leaves it, in pieces that the scanner cuts: words of
// any length, runs of blanks, semicolons; mostly ending in " ;".
std::string random_line(std::mt19937 &random) {
  static const char *const pieces[] = {"A",
                                       "LOOP",
                                       "LABEL12345",
                                       "LABEL123456",
                                       "LABEL1234567",
                                       " ",
                                       "  ",
                                       "           ",
                                       ";",
                                       "X,Y",
                                       "#1",
                                       "DC",
                                       "VERYLONGWORD"
                                       "VERYLONGWORD"
                                       "VERYLONGWORD"
                                       "VERYLONGWORD"};
  std::string line;
  const int count = static_cast<int>(random() % 8);
  for (int i = 0; i < count; ++i)
    line += pieces[random() % std::size(pieces)];
  if (random() % 4 != 0)
    line += " ;";
  return line.substr(0, random() % 3 == 0 ? 80 : 79 + random() % 2);
}

TEST(StatementScanner, CutsTheLabelAsTheSteps) {
  std::mt19937 random(22);
  StateFixture f;
  for (int round = 0; round < 20000; ++round) {
    const std::string line = random_line(random);
    f.st.cur_line = line;
    f.st.label_name = "OLDLABEL";
    const int status = f.run_end_status([&] { cut_label(f.st); });

    ShortString<80> cur(line);
    strip_one_by_one(cur);
    int p = 1;
    bool label_error = false;
    while (p <= cur.length() && cur.at(p) != ' ') {
      if (p == 12) {
        label_error = true;
        break;
      }
      ++p;
    }
    ASSERT_EQ(status != -1, label_error) << "'" << line << "'";
    if (label_error)
      continue;
    ShortString<40> label(substring(cur, 1, p - 1));
    if (cur == label.view()) {
      cur = ";";
    } else {
      cur = substring(cur, p, 9999);
      strip_one_by_one(cur);
    }
    ASSERT_EQ(f.st.label_name.view(), label.view()) << "'" << line << "'";
    ASSERT_EQ(f.st.cur_line.view(), cur.view()) << "'" << line << "'";
  }
}

TEST(StatementScanner, CutsTheOperationWordAsTheSteps) {
  std::mt19937 random(23);
  StateFixture f;
  for (int round = 0; round < 20000; ++round) {
    std::string line = random_line(random);
    // The scanner meets the word once the label field and blanks are gone.
    line = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    f.st.cur_line = line;
    f.st.instruction = "OLD";
    cut_operation_word(f.st);

    ShortString<80> cur(line);
    int p = 1;
    while (p < cur.length() && cur.at(p) != ' ')
      ++p;
    ShortString<40> instruction(substring(cur, 1, p));
    if (instruction.last() == ' ')
      instruction.drop_last();
    if (cur.length() > instruction.length())
      cur = substring(cur, p, cur.length() - p + 1);
    else
      cur.clear();
    strip_one_by_one(cur);
    ASSERT_EQ(f.st.instruction.view(), instruction.view()) << "'" << line << "'";
    ASSERT_EQ(f.st.cur_line.view(), cur.view()) << "'" << line << "'";
  }
}

} // namespace
} // namespace chain65
