/*
 * Drives the text-file layer through a StateFixture: input is read a line at a time with a
 * length-limited read_text followed by skip_line, and output is written in pieces that gather in a
 * buffer. One table of byte strings is run both from a disk file and from console input, so the
 * two sources must split lines alike. A disk file is bound to a name and then opened or created
 * before its first use, while the console needs neither step. A failed open ends the run, and
 * run_end_status gives the test the status to compare.
 */
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host/text_file.h"
#include "test_support.h"

namespace chain65 {
namespace {

using testing::StateFixture;
using testing::write_file;

// Reads every line of `bytes` as the line reader does: read_text, skip_line,
// until at_end; once from a disk file and once from the console.
std::vector<std::string> lines_of(const std::string &bytes, bool console, int capacity = 80) {
  // Console input has to be handed over when the fixture is built; a disk case leaves it empty and
  // puts the bytes into T.ASM instead.
  StateFixture f(console ? bytes : std::string());
  TextFile &file = console ? f.st.console : f.st.source_file;
  if (!console) {
    write_file(f.dir / "T.ASM", bytes);
    bind(file, "T.ASM");
    open_for_reading(f.st.host, file, IoPlace::open_source_file);
  }
  std::vector<std::string> lines;
  // The end is tested before each line, so empty input gives no line and a final line end adds no
  // empty one: "A\r\nB\r\n" and "A\r\nB" both give two lines.
  while (!at_end(f.st.host, file, IoPlace::read_source_file)) {
    lines.emplace_back(read_text(f.st.host, file, capacity, IoPlace::read_source_file));
    // read_text stays on the current line even when it has returned all of its text; without this
    // step the next read would not reach the following line.
    skip_line(f.st.host, file, IoPlace::read_source_file);
  }
  return lines;
}

// The expected lines hold for disk and console alike. The bytes are built from a plain literal, so
// a case containing a zero byte would be cut there unless its length were given.
struct LineCase {
  const char *name;
  std::string bytes;
  std::vector<std::string> lines;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// raw bytes of the structure.
void PrintTo(const LineCase &c, std::ostream *out) {
  *out << c.name;
}

// The bool selects the source: true reads from the console, false from the disk file.
class TextLines : public ::testing::TestWithParam<std::tuple<LineCase, bool>> {};

TEST_P(TextLines, SplitAsTheReaderSplits) {
  const auto &[c, console] = GetParam();
  EXPECT_EQ(lines_of(c.bytes, console), c.lines) << c.name;
}

// Ten cases times two sources make twenty tests. The first ctrl-z literal is split because a hex
// escape takes in every hex digit after it, so \x1aC would be a single escape; Z is no hex digit
// and can follow directly.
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
      std::string name = std::get<0>(info.param).name;
      // Test names may hold only letters, digits and underscores, so "ctrl-z at line start"
      // becomes ctrl_z_at_line_start; the suffix then keeps the disk and console tests apart.
      for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
          c = '_';
      return name + (std::get<1>(info.param) ? "_console" : "_disk");
    });

TEST(TextLines, LongLinesAreCutAndTheRestSkipped) {
  std::string line(100, 'x');
  auto lines = lines_of(line + "\r\nY\r\n", false);
  ASSERT_EQ(lines.size(), 2u);
  // Of the 100 characters the first 80 are returned and skip_line drops the other 20, which would
  // otherwise turn up as a line before Y.
  EXPECT_EQ(lines[0], std::string(80, 'x'));
  EXPECT_EQ(lines[1], "Y");
}

TEST(TextLines, AFurtherReadContinuesTheSameLine) {
  StateFixture f;
  write_file(f.dir / "T.ASM", "LDA $A9 rest\r\nNEXT\r\n");
  bind(f.st.source_file, "T.ASM");
  open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file);
  // The limit counts from the current position: 3 takes LDA, then 4 takes the blank and $A9. What
  // is left, " rest" and its line end, goes with skip_line.
  EXPECT_EQ(read_text(f.st.host, f.st.source_file, 3, IoPlace::read_source_file), "LDA");
  EXPECT_EQ(read_text(f.st.host, f.st.source_file, 4, IoPlace::read_source_file), " $A9");
  skip_line(f.st.host, f.st.source_file, IoPlace::read_source_file);
  EXPECT_EQ(read_text(f.st.host, f.st.source_file, 80, IoPlace::read_source_file), "NEXT");
}

TEST(TextFiles, MissingFileStopsWithCode2) {
  StateFixture f;
  bind(f.st.source_file, "NONE.ASM");
  int status = f.run_end_status(
      [&] { open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file); });
  // The exit status is the same number that the console message shows with three digits.
  EXPECT_EQ(status, 2);
  EXPECT_EQ(f.output(), "Runtime error 002 at 0001:0131.\r\n");
}

// Here the directory part of the name is missing, which is told apart from a missing file in an
// existing directory.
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

// With two candidates that differ from the name only in case, neither is picked and the open fails
// as for a missing file. The test needs a file system that keeps lib.asm and Lib.asm apart.
TEST(TextFiles, TwoNamesOfOtherCaseAreNoMatch) {
  StateFixture f;
  write_file(f.dir / "lib.asm", "X\r\n");
  write_file(f.dir / "Lib.asm", "Y\r\n");
  bind(f.st.source_file, "LIB.ASM");
  EXPECT_EQ(f.run_end_status(
                [&] { open_for_reading(f.st.host, f.st.source_file, IoPlace::open_source_file); }),
            2);
}

TEST(TextFiles, WritingEndsLinesInCrLf) {
  StateFixture f;
  write_text(f.st.host, f.st.console, "A");
  write_number(f.st.host, f.st.console, -5);
  end_line(f.st.host, f.st.console);
  EXPECT_EQ(f.output(), "A-5\r\n");
}

// A disk file written in many small pieces: its buffer's storage grows
// geometrically or once to its chunk, so it moves no more often than a
// buffer doubling from one piece's size would; grown by each write's worth,
// it would move with nearly every piece. Every byte still reaches the file.
TEST(TextFiles, WritingManyPiecesMovesTheBufferRarely) {
  StateFixture f;
  TextFile &file = f.st.list_file;
  bind(file, "T.LST");
  create_for_writing(f.st.host, file, IoPlace::create_list_file, IoPlace::write_list_file);
  const std::string piece(100, 'L');
  const int pieces = 10000;
  int moves = 0;
  // A changed data pointer is the sign that the buffer was moved to new storage.
  const char *storage = file.buffered.data();
  for (int i = 0; i < pieces; ++i) {
    write_text(f.st.host, file, piece);
    if (file.buffered.data() != storage) {
      storage = file.buffered.data();
      ++moves;
    }
  }
  // Closing comes before the file is read back, since the last pieces may still be in the buffer
  // until then.
  close_file(f.st.host, file, IoPlace::close_list_file);
  // bit_width(10000) is 14, and 14 doublings of a 100-byte buffer reach 1,638,400 bytes, enough
  // for all 1,000,000 written.
  EXPECT_LE(moves, std::bit_width(static_cast<unsigned>(pieces)));
  std::ifstream written(f.dir / "T.LST", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(written), {}};
  EXPECT_EQ(bytes.size(), piece.size() * pieces);
  // The size alone would not show a byte that was changed on the way.
  EXPECT_EQ(bytes.find_first_not_of('L'), std::string::npos);
}

} // namespace
} // namespace chain65
