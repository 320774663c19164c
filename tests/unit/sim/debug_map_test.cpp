// The debug map reader against maps written out by hand: files (a name
// with blanks), statements, symbols, lines of later versions, and errors.
#include "sim/debug_map.h"

#include <gtest/gtest.h>

namespace chain65 {
namespace {

TEST(ParseDebugMap, FilesStatementsAndSymbols) {
  const DebugMap map = parse_debug_map("chain65 debug map 1\n"
                                       "file 0 MAIN.asm\n"
                                       "file 1 my lib.asm\n"
                                       "statement C000 3 instruction 6 0 3\n"
                                       "statement 0006 2 instruction 2 1 12\n"
                                       "statement C000 1 data 0 1 9\n"
                                       "symbol MAIN C000 global 0 2\n"
                                       "symbol AGAIN C000 local 0 4\n"
                                       "symbol LOOP 0006 local 1 12\n"
                                       "range C000 C003\n");
  // An empty error also shows that the unfamiliar "range" line is passed over rather than refused.
  ASSERT_EQ(map.error, "");
  ASSERT_EQ(map.files.size(), 2u);
  EXPECT_EQ(map.files[1], "my lib.asm");
  // Three statement lines leave two entries, because two of them share $C000.
  ASSERT_EQ(map.statements.size(), 2u);
  EXPECT_EQ(map.statements.at(0xC000).file, 0u); // the first statement at an address stays
  EXPECT_EQ(map.statements.at(0xC000).line, 3u);
  EXPECT_EQ(map.statements.at(0x0006).file, 1u);
  EXPECT_EQ(map.statements.at(0x0006).line, 12u);
  // AGAIN has the same value as MAIN but comes later, so the earlier name is kept.
  EXPECT_EQ(map.symbols.at(0xC000), "MAIN");
  EXPECT_EQ(map.symbols.at(0x0006), "LOOP");
}

TEST(ParseDebugMap, ErrorsNameTheirLine) {
  const struct {
    const char *text;
    const char *error;
  } cases[] = {
      {"", "line 1: no chain65 debug map of version 1"},
      {"chain65 debug map 2\n", "line 1: no chain65 debug map of version 1"},
      {"chain65 debug map 1\nfile 1 A.asm\n", "line 2: a file line out of order"},
      {"chain65 debug map 1\nstatement C000 1 data 0 0 1\n",
       "line 2: a statement line that names no address, known file and line"},
      {"chain65 debug map 1\nfile 0 A.asm\nstatement C000 1 data 0 0 0\n",
       "line 3: a statement line that names no address, known file and line"},
      {"chain65 debug map 1\nfile 0 A.asm\nstatement 10000 1 data 0 0 1\n",
       "line 3: a statement line that names no address, known file and line"},
      {"chain65 debug map 1\nsymbol X\n", "line 2: a symbol line without a name and a value"},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the streamed text tells which one
  // failed.
  for (const auto &c : cases)
    EXPECT_EQ(parse_debug_map(c.text).error, c.error) << c.text;
}

} // namespace
} // namespace chain65
