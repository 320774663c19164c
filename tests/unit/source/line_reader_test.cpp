#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "source/line_reader.h"
#include "test_support.h"

namespace chain65 {
namespace {

using testing::StateFixture;
using testing::write_file;

// The reader's normalised line: upper case up to the first quote, " ;" added.
std::string normalised(const std::string &line) {
  testing::StateFixture f;
  testing::write_file(f.dir / "N.ASM", line + "\r\n");
  bind(f.st.source_file, "N.ASM");
  open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file);
  EXPECT_TRUE(read_source_line(f.st));
  EXPECT_EQ(f.st.temp_line.view(), line.substr(0, 80));
  return std::string(f.st.cur_line.view());
}

TEST(LineReader, UpperCasesUpToTheFirstQuote) {
  EXPECT_EQ(normalised("lda #'a' ; load"), "LDA #'a' ; load ;");
  EXPECT_EQ(normalised(" dc c\"it's\" x"), " DC C\"it's\" x ;");
  EXPECT_EQ(normalised("abcdefghijklmnopqrstuvwxyz{|}~`@[AZ"),
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ{|}~`@[AZ ;");
  EXPECT_EQ(normalised("\xe1\xfa\x80\xff abc"), "\xe1\xfa\x80\xff ABC ;");
  EXPECT_EQ(normalised("abcdefgh'ijklmnop"), "ABCDEFGH'ijklmnop ;");
  EXPECT_EQ(normalised("abcdefg'hijklmnop"), "ABCDEFG'hijklmnop ;");
  EXPECT_EQ(normalised("abcdefghi\"jklmnop"), "ABCDEFGHI\"jklmnop ;");
  // A quote among the last eight positions only.
  EXPECT_EQ(normalised("abcdefghij'kl"), "ABCDEFGHIJ'kl ;");
  EXPECT_EQ(normalised("abcdefghijklmn'"), "ABCDEFGHIJKLMN' ;");
  EXPECT_EQ(normalised(""), " ;");
  EXPECT_EQ(normalised(std::string(79, 'q')), std::string(79, 'Q') + " ");
  EXPECT_EQ(normalised(std::string(85, 'q')), std::string(80, 'Q'));
}

// The reader against the plain sequence of steps it stands for: cur_line :=
// read_text(80), skip_line, temp_line := cur_line, " ;" appended, upper case
// up to the first quote. Every position of both strings is compared, so the
// bytes left beyond their lengths count too.
TEST(LineReader, ReadsEveryLineAsTheStepsItStandsFor) {
  std::mt19937 random(6502);
  const std::string alphabet = "abcxyzABCXYZ0123456789 #$,;()'\"\t\x1a\x80\xe9";
  for (int round = 0; round < 40; ++round) {
    std::string text;
    for (int line = 0; line < 60; ++line) {
      const int length = static_cast<int>(random() % 100);
      for (int k = 0; k < length; ++k) {
        char c = alphabet[random() % alphabet.size()];
        if (c == '\x1a' && random() % 8 != 0)
          c = 'q'; // keep most files going past their first Ctrl-Z chance
        text += c;
      }
      static const char *const ends[] = {"\r\n", "\r", "\n", "\n\r", ""};
      text += ends[random() % 5];
    }
    StateFixture f;
    write_file(f.dir / "R.ASM", text);
    bind(f.st.source_file, "R.ASM");
    open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file);
    TextFile model_file;
    bind(model_file, "R.ASM");
    open_for_reading(f.st.host, model_file, IoPlace::open_source_file);
    ShortString<80> model_cur(std::string(80, '@'));
    ShortString<80> model_temp(std::string(80, '%'));
    f.st.cur_line = model_cur.view();
    f.st.temp_line = model_temp.view();
    for (int line = 0;; ++line) {
      const bool read = read_source_line(f.st);
      const bool model_read = !at_end(f.st.host, model_file, IoPlace::read_source_file);
      ASSERT_EQ(read, model_read) << "round " << round << ", line " << line;
      if (!read)
        break;
      model_cur = read_text(f.st.host, model_file, 80, IoPlace::read_source_file);
      skip_line(f.st.host, model_file, IoPlace::read_source_file);
      model_temp = model_cur;
      model_cur.append(" ;");
      for (int p = 1; p <= model_cur.length() && model_cur.at(p) != '\'' && model_cur.at(p) != '"';
           ++p)
        model_cur.set_at(p, upper_char(static_cast<char>(model_cur.at(p))));
      ASSERT_EQ(f.st.cur_line.length(), model_cur.length()) << round << " " << line;
      ASSERT_EQ(f.st.temp_line.length(), model_temp.length()) << round << " " << line;
      for (int p = 1; p <= 80; ++p) {
        ASSERT_EQ(f.st.cur_line.at(p), model_cur.at(p)) << round << " " << line << " " << p;
        ASSERT_EQ(f.st.temp_line.at(p), model_temp.at(p)) << round << " " << line << " " << p;
      }
      ASSERT_EQ(f.st.source_file.input.position(), model_file.input.position())
          << round << " " << line;
    }
  }
}

// A source read from the console gives the same lines as one read from disk.
TEST(LineReader, ReadsTheConsoleAsADiskFile) {
  const std::string text = "  lda #'a' ; Load\r\nabcdefghij'kl\r\n\tx y\r" + std::string(90, 'q') +
                           "\r\nsta \"b\"\n\rlast";
  StateFixture disk;
  write_file(disk.dir / "C.ASM", text);
  bind(disk.st.source_file, "C.ASM");
  open_for_reading(disk.st.host, disk.st.source_file, IoPlace::open_source_file);
  StateFixture console(text);
  bind(console.st.source_file, "");
  open_for_reading(console.st.host, console.st.source_file, IoPlace::open_source_file);
  for (int line = 0;; ++line) {
    const bool read = read_source_line(disk.st);
    ASSERT_EQ(read_source_line(console.st), read) << line;
    if (!read)
      break;
    EXPECT_EQ(console.st.cur_line.view(), disk.st.cur_line.view()) << line;
    EXPECT_EQ(console.st.temp_line.view(), disk.st.temp_line.view()) << line;
  }
}

// A source far larger than the reading window, with lines that straddle
// its edges, CR LF pairs split by them and a line longer than the window,
// against the lines the rules give when the whole text is at hand.
TEST(LineReader, ReadsPastTheWindowAsFromTheWholeText) {
  std::mt19937 random(1982);
  std::string text;
  while (text.size() < 5 * ReadWindow::capacity) {
    const std::size_t length = random() % 16 == 0 ? random() % 300 : random() % 60;
    for (std::size_t k = 0; k < length; ++k)
      text += static_cast<char>('a' + random() % 26);
    static const char *const ends[] = {"\r\n", "\r", "\n"};
    text += ends[random() % 3];
    if (text.size() > 2 * ReadWindow::capacity && text.size() < 2 * ReadWindow::capacity + 100)
      text += std::string(ReadWindow::capacity + 100, 'w') + "\r\n"; // longer than the window
  }
  text += "last\x1a after the end\r\n";
  // The lines by the rules: the first 80 characters up to CR, LF or Ctrl-Z;
  // a line ends at CR LF, a lone CR or a lone LF; Ctrl-Z ends the text.
  std::vector<std::string> expected;
  for (std::size_t p = 0; p < text.size() && text[p] != '\x1a';) {
    std::size_t end = p;
    while (end < text.size() && !ends_text_line(text[end]))
      ++end;
    expected.push_back(text.substr(p, std::min<std::size_t>(end - p, 80)));
    p = end;
    if (p < text.size() && text[p] != '\x1a' && text[p++] == '\r' && p < text.size() &&
        text[p] == '\n')
      ++p;
  }
  StateFixture f;
  write_file(f.dir / "BIG.ASM", text);
  bind(f.st.source_file, "BIG.ASM");
  open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file);
  std::size_t line = 0;
  while (read_source_line(f.st)) {
    ASSERT_LT(line, expected.size());
    ASSERT_EQ(f.st.temp_line.view(), expected[line]) << line;
    ++line;
  }
  EXPECT_EQ(line, expected.size());
}

} // namespace
} // namespace chain65
