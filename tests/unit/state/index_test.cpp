// The hash indexes against the linear searches they replace, over random
// tables whose names crowd together: shared prefixes, one low bit apart,
// NUL bytes, every length up to the limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "state/opcode_index.h"
#include "state/symbol_index.h"

namespace chain65 {
namespace {

// The NUL is added as a single character because a plain literal converted to std::string would
// stop at it. Names have 1 to max_length characters and are never empty.
std::string random_name(std::mt19937 &random, std::size_t max_length) {
  static const std::string alphabet = std::string("ABCXYZ019_") + '\0' + "\x80\xff";
  std::string name(1 + random() % max_length, 'A');
  for (char &c : name)
    c = alphabet[random() % alphabet.size()];
  return name;
}

// A name one step from `name`: a character changed by its low bit, one cut
// off or one added.
std::string neighbour(std::mt19937 &random, std::string name, std::size_t max_length) {
  // The low-bit change turns 'A' into '@' and 'B' into 'C'. A one-character name that would be
  // cut, or a full-length name that would grow, comes back unchanged, so the result can equal the
  // input.
  switch (random() % 3) {
  case 0:
    name[random() % name.size()] ^= 1;
    break;
  case 1:
    if (name.size() > 1)
      name.pop_back();
    break;
  default:
    // Index 2 picks the NUL written in the literal, so a name and the same name with a NUL behind
    // it must stay distinct.
    if (name.size() < max_length)
      name += "AB\0"[random() % 3];
  }
  return name;
}

TEST(SymbolIndex, AnswersAsTheLinearSearches) {
  std::mt19937 random(65);
  for (int round = 0; round < 300; ++round) {
    const int count = 1 + static_cast<int>(random() % 400);
    // The unused entry 0 makes vector positions equal the numbers given to the indexes, and leaves
    // 0 free to mean not found.
    std::vector<std::string> table(1); // entries from 1, as the tables
    SymbolIndex<1024, 400> first;
    SymbolIndex<1024, 400> latest;
    for (int i = 1; i <= count; ++i) {
      std::string name = table.size() > 1 && random() % 3 == 0
                             ? neighbour(random, table[1 + random() % (table.size() - 1)], 12)
                             : random_name(random, 12);
      // Repeats are what separates the two indexes: a name entered at 3 and again at 7 must give 3
      // from keep_first and 7 from keep_latest.
      if (table.size() > 1 && random() % 8 == 0)
        name = table[1 + random() % (table.size() - 1)]; // a repeat
      table.push_back(name);
      first.keep_first(name, i);
      latest.keep_latest(name, i);
    }
    for (int q = 0; q < 200; ++q) {
      const std::string query = random() % 2 ? table[1 + random() % count]
                                             : neighbour(random, table[1 + random() % count], 12);
      // The linear search goes through the whole table without stopping, so one pass yields both
      // the first and the last match, or 0 for neither.
      int first_found = 0, latest_found = 0;
      for (int i = 1; i <= count; ++i) {
        if (table[static_cast<std::size_t>(i)] == query) {
          if (first_found == 0)
            first_found = i;
          latest_found = i;
        }
      }
      const SymbolKey key = SymbolKey::of(query);
      ASSERT_EQ(first.find(key), first_found) << round << " " << q;
      ASSERT_EQ(latest.find(key), latest_found) << round << " " << q;
    }
    first.clear();
    EXPECT_EQ(first.find(SymbolKey::of(table[1])), 0);
  }
}

// The bytes after the first n, whether the rest of the name or random filler, must not reach the
// key. The buffer is 16 bytes long for each n, and n = 0 must match the key of an empty name.
TEST(SymbolKey, OfPaddedPacksAsOf) {
  std::mt19937 random(12);
  for (int round = 0; round < 2000; ++round) {
    const std::string name = random_name(random, 12);
    std::string padded = name;
    while (padded.size() < 16)
      padded += static_cast<char>(random() & 0xFF);
    for (std::size_t n = 0; n <= name.size(); ++n)
      ASSERT_EQ(SymbolKey::of_padded(padded.data(), n), SymbolKey::of(name.substr(0, n)))
          << round << " " << n;
  }
}

TEST(OpcodeIndex, AnswersAsTheLinearSearch) {
  std::mt19937 random(6502);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::pair<std::string, int>> table;
    OpcodeIndex index;
    for (int i = 0; i < 56; ++i) {
      std::string mnemonic = random() % 4 == 0 && !table.empty()
                                 ? neighbour(random, table[random() % table.size()].first, 3)
                                 : random_name(random, 3);
      // 255 is the answer for an unknown word, so an entry with that code could not be told from a
      // miss.
      const int code = static_cast<int>(random() % 255); // 255 never enters
      table.emplace_back(mnemonic, code);
      index.add(mnemonic, static_cast<std::uint8_t>(code));
    }
    for (int q = 0; q < 200; ++q) {
      std::string word = table[random() % table.size()].first;
      // Mnemonics have at most three characters but words may have up to five, so a longer word
      // that begins with a known mnemonic must still give 255.
      if (random() % 2)
        word = neighbour(random, word, 5);
      if (random() % 8 == 0)
        word = random_name(random, 5);
      // Mnemonics can repeat in the table, and the break makes the earliest entry the expected
      // one.
      int expected = 255;
      for (const auto &[mnemonic, code] : table) {
        if (mnemonic == word) {
          expected = code;
          break;
        }
      }
      ASSERT_EQ(index.find(word), expected) << round << " " << q;
      // find_letters gets a pointer and no length, so it is called only for words of exactly three
      // capital letters.
      const bool letters = word.size() == 3 && std::all_of(word.begin(), word.end(), [](char c) {
                             return c >= 'A' && c <= 'Z';
                           });
      if (letters) {
        ASSERT_EQ(index.find_letters(word.data()), expected) << round << " " << q;
      }
    }
  }
}

} // namespace
} // namespace chain65
