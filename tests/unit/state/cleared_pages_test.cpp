// The large tables start cleared without a constructor run over them, and
// each run's tables are its own.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "state/assembler_state.h"
#include "state/cleared_pages.h"
#include "symbols/symbol_tables.h"
#include "test_support.h"

namespace chain65 {
namespace {

// The byte array covers three 4096-byte stretches and 100 bytes more, so its last byte lies far
// from the start of the block.
struct Pages {
  std::array<std::uint8_t, 3 * 4096 + 100> bytes;
  FixedTable<SymbolEntry, 50> entries;
};

TEST(ClearedPages, StartClearedAndKeepWhatIsWritten) {
  ClearedPages<Pages> a;
  ClearedPages<Pages> b;
  for (std::uint8_t byte : a->bytes)
    ASSERT_EQ(byte, 0);
  // Index 50 is in range: the loop runs from 0 to 50 inclusive, 51 entries for a bound of 50.
  for (Int16 i = 0; i <= Int16(50); ++i) {
    ASSERT_TRUE(a->entries[i].name.empty());
    ASSERT_EQ(a->entries[i].value, Int16(0));
  }
  a->bytes.back() = 7;
  a->entries[Int16(50)].name = "LAST";
  EXPECT_EQ(a->bytes.back(), 7);
  EXPECT_EQ(a->entries[Int16(50)].name.view(), "LAST");
  EXPECT_EQ(b->bytes.back(), 0);
  EXPECT_TRUE(b->entries[Int16(50)].name.empty());
}

// Each turn destroys its fixture and the next builds a new state. The 0xAA byte and the entry NAME
// would show up in the next turn if tables came back uncleared.
TEST(ClearedPages, EveryRunFindsItsTablesEmpty) {
  for (int run = 0; run < 3; ++run) {
    testing::StateFixture f;
    EXPECT_EQ(f.st.global_index.find(SymbolKey::of("NAME")), 0) << run;
    EXPECT_EQ(f.st.object_code[object_capacity - 1], 0) << run;
    f.st.object_code[object_capacity - 1] = 0xAA;
    SymbolEntry &entry = f.st.global_symbols[f.st.global_count];
    entry.name = "NAME";
    count_global_entry(f.st);
  }
}

} // namespace
} // namespace chain65
