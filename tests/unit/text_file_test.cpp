/*
 * Checks text input and output from single reads up to whole source lines. The first tests drive
 * at_end, read_text and skip_line on disk files and on the console, then the ways opening a file
 * can fail, then writing. The later ones call read_source_line, which leaves the line as written
 * in temp_line and the normalised line in cur_line, and compare it with a model built from the
 * simpler calls. The last tests follow the line number through the listing. Each test builds its
 * own fixture, so files and console text are not shared between tests.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/numeric_text.h"
#include "source/line_reader.h"
#include "test_support.h"

namespace chain65 {
namespace {

using testing::StateFixture;
using testing::write_file;

// Reads every line of `bytes` as the line reader does: read_text, skip_line,
// until at_end; once from a disk file and once from the console.
std::vector<std::string> lines_of(const std::string &bytes, bool console, int capacity = 80) {
  // The console needs no bind or open here: its text is given to the fixture before the state is
  // built. A disk file must be written, bound and opened in that order.
  StateFixture f(console ? bytes : std::string());
  TextFile &file = console ? f.st.console : f.st.source_file;
  if (!console) {
    write_file(f.dir / "T.ASM", bytes);
    bind(file, "T.ASM");
    open_for_reading(f.st.host, file, IoPlace::open_source_file);
  }
  std::vector<std::string> lines;
  // An empty line also reads as empty text, so only at_end can tell it from the end of the file.
  while (!at_end(f.st.host, file, IoPlace::read_source_file)) {
    lines.emplace_back(read_text(f.st.host, file, capacity, IoPlace::read_source_file));
    skip_line(f.st.host, file, IoPlace::read_source_file);
  }
  return lines;
}

struct LineCase {
  const char *name;
  std::string bytes;
  std::vector<std::string> lines;
};

// The bool chooses the source: true reads the bytes from the console, false from disk.
class TextLines : public ::testing::TestWithParam<std::tuple<LineCase, bool>> {};

TEST_P(TextLines, SplitAsTheReaderSplits) {
  const auto &[c, console] = GetParam();
  EXPECT_EQ(lines_of(c.bytes, console), c.lines) << c.name;
}

// Combine runs each case on both sources. In "A\n\rB" the LF ends the first line and the CR ends
// an empty second one, whereas CR LF is a single end. The Ctrl-Z literal is split in two because
// the C after it would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, TextLines,
    ::testing::Combine(::testing::Values(LineCase{"crlf", "A\r\nB\r\n", {"A", "B"}},
                                         LineCase{"lone cr", "A\rB\r", {"A", "B"}},
                                         LineCase{"lone lf", "A\nB\n", {"A", "B"}},
                                         LineCase{"lf cr is two ends", "A\n\rB", {"A", "", "B"}},
                                         LineCase{"crlf is one end", "A\r\n\r\nB", {"A", "", "B"}},
                                         LineCase{"last line without end", "A\r\nB", {"A", "B"}},
                                         LineCase{"ctrl-z ends the text",
                                                  "A\r\nB\x1a"
                                                  "C\r\nD\r\n",
                                                  {"A", "B"}},
                                         LineCase{"ctrl-z at line start", "A\r\n\x1aZ", {"A"}},
                                         LineCase{"empty", "", {}},
                                         LineCase{
                                             "bytes above 127 pass", "\xff\x80\n", {"\xff\x80"}}),
                       ::testing::Bool()),
    [](const auto &info) {
      // Test names may hold only letters, digits and underscores, so "lone cr" becomes
      // lone_cr_disk or lone_cr_console.
      std::string name = std::get<0>(info.param).name;
      for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
          c = '_';
      return name + (std::get<1>(info.param) ? "_console" : "_disk");
    });

// read_text stops after 80 characters and skip_line drops the other 20 with the line end;
// otherwise those 20 would come back as the second line.
TEST(TextLines, LongLinesAreCutAndTheRestSkipped) {
  std::string line(100, 'x');
  auto lines = lines_of(line + "\r\nY\r\n", false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(80, 'x'));
  EXPECT_EQ(lines[1], "Y");
}

// read_text leaves the file just behind the characters it took, so reads of 3 and 4 give "LDA" and
// " $A9". skip_line then drops " rest" and moves to the next line.
TEST(TextLines, AFurtherReadContinuesTheSameLine) {
  StateFixture f;
  write_file(f.dir / "T.ASM", "LDA $A9 rest\r\nNEXT\r\n");
  bind(f.st.source_file, "T.ASM");
  open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file);
  EXPECT_EQ(read_text(f.st.host, f.st.source_file, 3, IoPlace::read_source_file), "LDA");
  EXPECT_EQ(read_text(f.st.host, f.st.source_file, 4, IoPlace::read_source_file), " $A9");
  skip_line(f.st.host, f.st.source_file, IoPlace::read_source_file);
  EXPECT_EQ(read_text(f.st.host, f.st.source_file, 80, IoPlace::read_source_file), "NEXT");
}

TEST(TextFiles, MissingFileStopsWithCode2) {
  StateFixture f;
  bind(f.st.source_file, "NONE.ASM");
  // Opening ends the run by throwing RunEnd, which run_end_status turns into a plain status. The
  // message shows the same code padded to three digits.
  int status = f.run_end_status(
      [&] { open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file); });
  EXPECT_EQ(status, 2);
  EXPECT_EQ(f.output(), "Runtime error 002 at 0001:0131.\r\n");
}

// A missing directory gives 3, while a missing file in an existing directory gives 2.
TEST(TextFiles, MissingPathStopsWithCode3) {
  StateFixture f;
  bind(f.st.source_file, "NODIR/X.ASM");
  EXPECT_EQ(f.run_end_status(
                [&] { open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file); }),
            3);
}

TEST(TextFiles, ReadingFindsANameOfOtherCase) {
  StateFixture f;
  write_file(f.dir / "lib.asm", "X\r\n");
  bind(f.st.source_file, "LIB.ASM");
  open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file);
  EXPECT_EQ(read_text(f.st.host, f.st.source_file, 80, IoPlace::read_source_file), "X");
}

// With two candidates that differ from the wanted name only in case, neither is chosen, and the
// result is the same as for a missing file.
TEST(TextFiles, TwoNamesOfOtherCaseAreNoMatch) {
  StateFixture f;
  write_file(f.dir / "lib.asm", "X\r\n");
  write_file(f.dir / "Lib.asm", "Y\r\n");
  bind(f.st.source_file, "LIB.ASM");
  EXPECT_EQ(f.run_end_status(
                [&] { open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file); }),
            2);
}

// Neither write_text nor write_number adds a blank or a line end; only end_line writes CR LF.
TEST(TextFiles, WritingEndsLinesInCrLf) {
  StateFixture f;
  write_text(f.st.host, f.st.console, "A");
  write_number(f.st.host, f.st.console, -5);
  end_line(f.st.host, f.st.console);
  EXPECT_EQ(f.output(), "A-5\r\n");
}

} // namespace
} // namespace chain65

namespace chain65 {
namespace {

// The reader's normalised line: upper case up to the first quote, " ;" added.
std::string normalised(const std::string &line) {
  testing::StateFixture f;
  testing::write_file(f.dir / "N.ASM", line + "\r\n");
  bind(f.st.source_file, "N.ASM");
  open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file);
  // An empty line still counts as read, because its CR LF is there.
  EXPECT_TRUE(read_source_line(f.st));
  EXPECT_EQ(f.st.temp_line.view(), line.substr(0, 80));
  // The view points into the state, which is destroyed with f on return, so the text is copied out
  // first.
  return std::string(f.st.cur_line.view());
}

TEST(LineReader, UpperCasesUpToTheFirstQuote) {
  EXPECT_EQ(normalised("lda #'a' ; load"), "LDA #'a' ; load ;");
  EXPECT_EQ(normalised(" dc c\"it's\" x"), " DC C\"it's\" x ;");
  // The characters {, `, @ and [ stand directly beside the letter ranges and must pass unchanged.
  EXPECT_EQ(normalised("abcdefghijklmnopqrstuvwxyz{|}~`@[AZ"),
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ{|}~`@[AZ ;");
  // The bytes E1 and FA are 'a' and 'z' with the top bit set, and they must not be taken for
  // letters.
  EXPECT_EQ(normalised("\xe1\xfa\x80\xff abc"), "\xe1\xfa\x80\xff ABC ;");
  // The quote stands at position 9 here, then at 8 and at 10, on both sides of an eight-character
  // boundary.
  EXPECT_EQ(normalised("abcdefgh'ijklmnop"), "ABCDEFGH'ijklmnop ;");
  EXPECT_EQ(normalised("abcdefg'hijklmnop"), "ABCDEFG'hijklmnop ;");
  EXPECT_EQ(normalised("abcdefghi\"jklmnop"), "ABCDEFGHI\"jklmnop ;");
  // A quote among the last eight positions only.
  EXPECT_EQ(normalised("abcdefghij'kl"), "ABCDEFGHIJ'kl ;");
  EXPECT_EQ(normalised("abcdefghijklmn'"), "ABCDEFGHIJKLMN' ;");
  EXPECT_EQ(normalised(""), " ;");
  // 79 characters and " ;" make 81, so the semicolon is lost and the blank stays. With 85
  // characters the line is cut to 80 and nothing more fits.
  EXPECT_EQ(normalised(std::string(79, 'q')), std::string(79, 'Q') + " ");
  EXPECT_EQ(normalised(std::string(85, 'q')), std::string(80, 'Q'));
}

} // namespace
} // namespace chain65

namespace chain65 {
namespace {

// The reader against the plain sequence of steps it stands for: cur_line :=
// read_text(80), skip_line, temp_line := cur_line, " ;" appended, upper case
// up to the first quote. Every position of both strings is compared, so the
// bytes left beyond their lengths count too.
TEST(LineReader, ReadsEveryLineAsTheStepsItStandsFor) {
  // The fixed seed gives the same texts on each run, so a reported round and line can be found
  // again.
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
      // The empty end joins a line to the next one, which gives lines well over 80 characters as
      // well as a last line without an end.
      static const char *const ends[] = {"\r\n", "\r", "\n", "\n\r", ""};
      text += ends[random() % 5];
    }
    StateFixture f;
    write_file(f.dir / "R.ASM", text);
    bind(f.st.source_file, "R.ASM");
    open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file);
    // The model reads the same file through a TextFile of its own, so the two positions move
    // independently.
    TextFile model_file;
    bind(model_file, "R.ASM");
    open_for_reading(f.st.host, model_file, IoPlace::open_source_file);
    // Both sides start with the same 80 characters. A shorter line leaves part of the older text
    // behind it, and that remainder can then be compared as well.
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
      // The copy comes before the append and the upper-casing, so temp_line keeps the line as it
      // was written.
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
      // Equal positions show that the reader consumed exactly what read_text and skip_line did,
      // even when a long line was cut.
      ASSERT_EQ(f.st.source_file.pos, model_file.pos) << round << " " << line;
    }
  }
}

// A source read from the console gives the same lines as one read from disk.
TEST(LineReader, ReadsTheConsoleAsADiskFile) {
  // The text mixes CR LF, a lone CR, LF followed by CR, a line of 90 characters to be cut, and a
  // last line without an end.
  const std::string text = "  lda #'a' ; Load\r\nabcdefghij'kl\r\n\tx y\r" + std::string(90, 'q') +
                           "\r\nsta \"b\"\n\rlast";
  StateFixture disk;
  write_file(disk.dir / "C.ASM", text);
  bind(disk.st.source_file, "C.ASM");
  open_for_reading(disk.st.host, disk.st.source_file, IoPlace::open_source_file);
  // No C.ASM is written to this fixture's directory, so its lines can come only from the console
  // input.
  StateFixture console(text);
  bind(console.st.source_file, "");
  open_for_reading(console.st.host, console.st.source_file, IoPlace::open_source_file);
  for (int line = 0;; ++line) {
    const bool read = read_source_line(disk.st);
    // Both sources are read in step, so they must also end at the same line.
    ASSERT_EQ(read_source_line(console.st), read) << line;
    if (!read)
      break;
    EXPECT_EQ(console.st.cur_line.view(), disk.st.cur_line.view()) << line;
    EXPECT_EQ(console.st.temp_line.view(), disk.st.temp_line.view()) << line;
  }
}

// The number fields of the listing lines that `count` calls of
// read_source_line write, the first for line `first`; the listing goes to the
// console.
std::vector<std::string> listed_numbers(int first, int count) {
  testing::StateFixture f;
  // Each lone CR is one empty line, so the file has exactly count lines.
  testing::write_file(f.dir / "N.ASM", std::string(static_cast<std::size_t>(count), '\r'));
  bind(f.st.source_file, "N.ASM");
  open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file);
  f.st.list_flag = true;
  // The number is listed before it moves on, so the first listing line shows first itself.
  f.st.line_number = first;
  for (int i = 0; i < count; ++i)
    read_source_line(f.st);
  std::vector<std::string> numbers;
  const std::string out = f.output();
  // Each step moves to just behind the next CR LF. The loop relies on the listing ending in CR LF,
  // which brings the position to out.size() after the last line.
  for (std::size_t at = 0; at < out.size(); at = out.find("\r\n", at) + 2)
    numbers.push_back(out.substr(at, 6));
  return numbers;
}

TEST(LineReader, ListingLinesCountOnAcrossEveryWidth) {
  using V = std::vector<std::string>;
  EXPECT_EQ(listed_numbers(1, 3), (V{"    1 ", "    2 ", "    3 "}));
  EXPECT_EQ(listed_numbers(8, 4), (V{"    8 ", "    9 ", "   10 ", "   11 "}));
  EXPECT_EQ(listed_numbers(99, 2), (V{"   99 ", "  100 "}));
  EXPECT_EQ(listed_numbers(999, 2), (V{"  999 ", " 1000 "}));
  EXPECT_EQ(listed_numbers(9999, 3), (V{" 9999 ", "10000 ", "10001 "}));
  // The number wraps as a signed 16-bit value, from 32767 to -32768. Those six characters fill the
  // whole field and leave no blank.
  EXPECT_EQ(listed_numbers(32766, 4), (V{"32766 ", "32767 ", "-32768", "-32767"}));
  EXPECT_EQ(listed_numbers(-2, 4), (V{"   -2 ", "   -1 ", "    0 ", "    1 "}));
}

// Numbers are set to the right in five columns, sign included, so -1234 still has its blank and
// -32768 takes that column too.
TEST(LineReader, LineNumberFieldIsFiveColumnsAndABlank) {
  EXPECT_EQ(line_number_text(1).view(), "    1 ");
  EXPECT_EQ(line_number_text(0).view(), "    0 ");
  EXPECT_EQ(line_number_text(-1).view(), "   -1 ");
  EXPECT_EQ(line_number_text(32767).view(), "32767 ");
  EXPECT_EQ(line_number_text(-32768).view(), "-32768");
  EXPECT_EQ(line_number_text(-1234).view(), "-1234 ");
}

} // namespace
} // namespace chain65
