// The statement line's window string against the plain steps it stands for:
// a ShortString of the same capacity that stores every rest and every cut
// as a new value, and removes blanks one character at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/scan_string.h"
#include "base/short_string.h"

namespace chain65 {
namespace {

template <int C>
void expect_same(const ScanString<C> &s, const ShortString<C> &model, const std::string &where) {
  ASSERT_EQ(s.length(), model.length()) << where;
  ASSERT_EQ(s.view(), model.view()) << where;
  ASSERT_EQ(s.at(0), model.at(0)) << where;
  for (int p = 1; p <= model.length(); ++p)
    ASSERT_EQ(s.at(p), model.at(p)) << where << " position " << p;
  ASSERT_EQ(s.last(), model.last()) << where;
  for (int from = 0; from <= model.length(); ++from) {
    const std::size_t stop = model.view().find_first_of(" ;", static_cast<std::size_t>(from));
    const int expected = stop == std::string_view::npos ? model.length() : static_cast<int>(stop);
    ASSERT_EQ((first_of<' ', ';'>(s, from)), expected) << where << " from " << from;
  }
}

// Random operations of the statement core, each applied to both.
template <int C> void run_model(unsigned seed) {
  std::mt19937 random(seed);
  const std::string alphabet = "  ;ab,'X";
  auto text = [&](int max) {
    std::string t(random() % static_cast<unsigned>(max + 1), ' ');
    for (char &c : t)
      c = alphabet[random() % alphabet.size()];
    return t;
  };
  for (int round = 0; round < 300; ++round) {
    ScanString<C> s;
    ShortString<C> model;
    std::string where = "round " + std::to_string(round) + ":";
    for (int step = 0; step < 40; ++step) {
      const int n = static_cast<int>(random() % (C + 3)) - 1;
      switch (random() % 9) {
      case 0: {
        const std::string t = text(C + 10);
        s = t;
        model = t;
        where += " assign" + std::to_string(t.size());
        break;
      }
      case 1: // a rest from position n + 1 on
        s.drop_front(n);
        model = substring(model, n + 1, 9999);
        where += " drop" + std::to_string(n);
        break;
      case 2: // the first n characters
        if (n >= 0) {
          s.cut_to(n);
          model = substring(model, 1, n);
          where += " cut" + std::to_string(n);
        }
        break;
      case 3:
        strip_leading_blanks(s);
        while (!model.empty() && model.at(1) == ' ')
          model = substring(model, 2, 9999);
        where += " strip";
        break;
      case 4: {
        const char c = alphabet[random() % alphabet.size()];
        s.append(c);
        model.append(c);
        where += " append_char";
        break;
      }
      case 5: {
        const std::string t = text(6);
        s.append(t);
        model.append(t);
        where += " append" + std::to_string(t.size());
        break;
      }
      case 6:
        s.clear();
        model.clear();
        where += " clear";
        break;
      case 7: { // the line reader: characters written, then the length
        const std::string t = text(C);
        for (std::size_t i = 0; i < t.size(); ++i) {
          s.storage()[i] = t[i];
          model.data()[i] = t[i];
        }
        s.take_first(static_cast<int>(t.size()));
        model.take_first(static_cast<int>(t.size()));
        where += " read" + std::to_string(t.size());
        break;
      }
      default: { // a rest of itself stored back, or a copy of itself
        const int from = static_cast<int>(random() % static_cast<unsigned>(s.length() + 2));
        if (random() % 2 == 0) {
          s = substring(s, from, 9999);
          model = substring(model, from, 9999);
          where += " rest" + std::to_string(from);
        } else {
          const ScanString<C> copy(s);
          s = copy;
          where += " copy";
        }
        break;
      }
      }
      expect_same(s, model, where);
    }
  }
}

TEST(ScanString, HoldsWhatTheStepsStore) {
  run_model<80>(80);
  run_model<12>(12); // capacity cuts and appends at the end of the storage
}

TEST(ScanString, DroppingMovesNoCharacter) {
  ScanString<12> s("AB CD;");
  const char *before = s.data();
  s.drop_front(3);
  EXPECT_EQ(s.view(), "CD;");
  EXPECT_EQ(s.data(), before + 3);
  EXPECT_EQ(s.readable(), 9);
  s.cut_to(2);
  EXPECT_EQ(s.view(), "CD");
  EXPECT_EQ(std::string_view(before, 3), "AB ");
}

TEST(ScanString, AppendingAtTheEndOfTheStorageMovesTheValueToTheStart) {
  ScanString<6> s("ABCDEF");
  s.drop_front(5);
  s.append(';');
  EXPECT_EQ(s.view(), "F;");
  EXPECT_EQ(s.readable(), 6);
  s = "ABCDEF";
  s.drop_front(2);
  s.append("XYZ"); // two fit: the capacity cuts the rest
  EXPECT_EQ(s.view(), "CDEFXY");
}

} // namespace
} // namespace chain65
