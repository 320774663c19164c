/*
 * Reads a file of empty source lines with the listing on, cuts the number field off the front of
 * each listing line on the console, and compares the fields with fixed texts. The rows cross the
 * changes in width, the wrap of the line number past 32767, and the step from negative numbers to
 * zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/line_reader.h"
#include "test_support.h"

namespace chain65 {
namespace {

// The number fields of the listing lines that `count` calls of
// read_source_line write, the first for line `first`; the listing goes to the
// console.
std::vector<std::string> listed_numbers(int first, int count) {
  testing::StateFixture f;
  // One CR ends one empty line, so the file holds a line for each call.
  testing::write_file(f.dir / "N.ASM", std::string(static_cast<std::size_t>(count), '\r'));
  bind(f.st.source_file, "N.ASM");
  open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file);
  f.st.list_flag = true;
  f.st.line_number = first;
  for (int i = 0; i < count; ++i)
    read_source_line(f.st);
  std::vector<std::string> numbers;
  const std::string out = f.output();
  for (std::size_t at = 0; at < out.size(); at = out.find("\r\n", at) + 2)
    numbers.push_back(out.substr(at, 6));
  return numbers;
}

TEST(ListingLine, NumbersCountOnAcrossEveryWidth) {
  using V = std::vector<std::string>;
  EXPECT_EQ(listed_numbers(1, 3), (V{"    1 ", "    2 ", "    3 "}));
  EXPECT_EQ(listed_numbers(8, 4), (V{"    8 ", "    9 ", "   10 ", "   11 "}));
  EXPECT_EQ(listed_numbers(99, 2), (V{"   99 ", "  100 "}));
  EXPECT_EQ(listed_numbers(999, 2), (V{"  999 ", " 1000 "}));
  EXPECT_EQ(listed_numbers(9999, 3), (V{" 9999 ", "10000 ", "10001 "}));
  // 32767 + 1 wraps to -32768, whose sign fills the column that is otherwise padding or blank.
  EXPECT_EQ(listed_numbers(32766, 4), (V{"32766 ", "32767 ", "-32768", "-32767"}));
  EXPECT_EQ(listed_numbers(-2, 4), (V{"   -2 ", "   -1 ", "    0 ", "    1 "}));
}

} // namespace
} // namespace chain65
