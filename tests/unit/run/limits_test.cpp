// Whole runs at the exact limits of the language: the last value that passes
// and the first that does not, the characters next to a range's ends, names
// at the widths where the symbol keys change form, lines cut at column 80.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "run_support.h"

namespace chain65 {
namespace {

using testing::console_of_success;
using testing::crlf_lines;
using testing::ScratchRun;

using namespace std::string_literals;

using Files = std::vector<std::pair<std::string, std::string>>;

struct LimitCase {
  const char *name;
  Files files;              // written before the run; the source is P.asm
  std::string dialogue;     // console input; empty: the run gets the parameter P
  int status;               // exit status
  std::string console;      // everything the run writes to the console
  std::string object;       // the bytes of P.obj
  std::string listing_line; // a whole line that P.lst must hold, if any
};

// An APPEND chain of four files of 190 local labels each, all with the same
// names, each file in another order. Every label jumps to the next one of its
// file, the last back to the first: a name found in another file's order
// lands elsewhere.
constexpr int chain_files = 4;
constexpr int labels_per_file = 190;

std::string chain_file_name(int k) {
  return k == 0 ? "P.asm" : std::string(1, static_cast<char>('A' + k)) + ".ASM";
}

std::string chain_label(int k, int i) {
  const int n = (i + 47 * k) % labels_per_file;
  std::string name = std::to_string(1000 + n); // four digits
  name[0] = 'L';
  name.resize(9, ' ');
  return name;
}

Files append_chain() {
  Files files;
  for (int k = 0; k < chain_files; ++k) {
    std::string text;
    for (int i = 0; i < labels_per_file; ++i)
      text += chain_label(k, i) + "JMP " + chain_label(k, (i + 1) % labels_per_file) + "\r\n";
    if (k + 1 < chain_files)
      text += "         APPEND " + chain_file_name(k + 1) + "\r\n";
    files.emplace_back(chain_file_name(k), text);
  }
  return files;
}

std::string append_chain_object() {
  std::string bytes;
  for (int k = 0; k < chain_files; ++k) {
    for (int i = 0; i < labels_per_file; ++i) {
      const int target = 3 * (labels_per_file * k + (i + 1) % labels_per_file);
      bytes += {'\x4C', static_cast<char>(target & 0xFF), static_cast<char>(target >> 8)};
    }
  }
  return bytes;
}

std::string append_chain_console() {
  return crlf_lines({"Pass one.", "Appending B.ASM", "Appending C.ASM", "Appending D.ASM",
                     "Linking...", "", "Successfully wrote 2280 bytes of object code."});
}

// Blanks up to column `column`, so that the text after them starts there.
std::string from_column(int column, const std::string &text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

const LimitCase limit_cases[] = {
    {"decimal_past_2_to_the_31_counts_as_0",
     {{"P.asm", "         LDA #2147483649\r\n"}},
     "",
     0,
     console_of_success(2),
     "\xA9\x00"s,
     ""},
    {"colon_after_9_is_no_digit",
     {{"P.asm", "         LDA :1\r\n"}},
     "",
     1,
     crlf_lines({"Pass one.", "    2          LDA :1", "Operator error.", "line_number : 2",
                 "cur_line : :1 ;", "operator : 0", "temp_line :          LDA :1",
                 "label_name : ", "instruction : LDA", "file name : P.asm"}),
     "",
     ""},
    {"dc_i1_takes_255_and_stops_at_256",
     {{"P.asm", "OK       GEQU 255\r\nBIG      GEQU 256\r\n         DC I1'OK'\r\n"
                "         DC I1'BIG'\r\n"}},
     "",
     1,
     crlf_lines({"Pass one.", "0001              5          DC I1'BIG'", "I1 value > $FF.",
                 "line_number : 5", "cur_line : BIG", "operator : 256",
                 "temp_line :          DC I1'BIG'", "label_name : BIG", "instruction : DC",
                 "file name : P.asm"}),
     "",
     "    4 0000                   DC I1'OK'"},
    {"dc_h_lower_case_g_is_no_hex_digit",
     {{"P.asm", "         DC H'0g'\r\n"}},
     "",
     1,
     crlf_lines({"Pass one.", "0000              2          DC H'0g'", "Not a valid hex digit.",
                 "line_number : 2", "cur_line : ", "operator : 0", "temp_line :          DC H'0g'",
                 "label_name : ", "instruction : DC", "file name : P.asm"}),
     "",
     ""},
    {"forward_reference_of_12_characters_keeps_its_operator",
     {{"P.asm", "         LDA LONGLABELX+1\r\nLONGLABELX LDA #1\r\n"}},
     "",
     0,
     console_of_success(5),
     "\xAD\x04\x00\xA9\x01"s,
     ""},
    {"names_of_9_to_12_characters_are_keys_of_their_own",
     {{"P.asm", "ABCDEFGHX NOP\r\n"
                "ABCDEFGHY NOP\r\n"
                "         JMP ABCDEFGHY\r\n"
                "ABCDEFGHBX ENTRY\r\n"
                "         NOP\r\n"
                "ABCDEFGHCX ENTRY\r\n"
                "         JMP ABCDEFGHCX\r\n"
                "LONGNAMEAB LDA #1\r\n"
                "         LDA LONGNAMEAB+1\r\n"
                "AB       ENTRY\r\n"
                "         NOP\r\n"
                "AB\0      ENTRY\r\n"
                "         JMP AB\r\n"s}},
     "",
     0,
     console_of_success(17),
     "\xEA\xEA\x4C\x01\x00\xEA\x4C\x06\x00\xA9\x01\xA5\x0A\xEA\x4C\x0D\x00"s,
     "AB\0         $000E"s},
    {"local_labels_resolve_in_their_own_file_across_append", append_chain(), "", 0,
     append_chain_console(), append_chain_object(), ""},
    {"lower_case_source_from_the_console",
     {},
     "\r\nP.obj\r\nP.lst\r\nN\r\nN\r\nN\r\nloop     lda #$00\r\n         bne loop\r\n",
     0,
     "Enter source file name:Enter object file name:Enter assembly file name:"
     "Enter Y to save listing/symbols to disk: Enter Y to display/save symbols: "
     "Enter Y to display/save listing: " +
         console_of_success(4),
     "\xA9\x00\xD0\xFC"s,
     ""},
    // The tab before the ESC has the line scanned byte by byte from there on.
    {"escape_inside_a_comment_is_a_plain_character",
     {{"P.asm", "         RTS ; abc\tdef\x1b"
                "ghijk\r\n         LDA #5\r\n         RTS\r\n"}},
     "",
     0,
     console_of_success(4),
     "\x60\xA9\x05\x60",
     "    2 0000 60                RTS ; abc\tdef\x1b"
     "ghijk"},
    {"left_brace_in_a_label_stays_as_it_is",
     {{"P.asm", "AB{ NOP\r\n"}},
     "",
     0,
     console_of_success(1),
     "\xEA",
     "AB{         $0000"},
    {"symbol_operand_in_column_80_gets_the_appended_semicolon",
     {{"P.asm", from_column(76, "LDA X\r\n")}},
     "",
     1,
     crlf_lines({"Pass one.", "Linking...", "    2 ", "Label X; not found.", "line_number : 2",
                 "cur_line : ", "operator : 32767", "temp_line : ", "label_name : X;",
                 "instruction : LDA", "file name : P.asm"}),
     "",
     ""},
    {"number_operand_ending_in_column_79_leaves_no_rest",
     {{"P.asm", "S        ORG $1000\r\n         NOP\r\nG        ORG $66FE\r\n" +
                    from_column(71, "LDA $1234\r\n")}},
     "",
     1,
     crlf_lines({"Pass one.", "66FE AD     5 " + from_column(71, "LDA $1234"),
                 "Object code overflow.", "line_number : 5", "cur_line : ", "operator : 4660",
                 "temp_line : " + from_column(71, "LDA $1234"), "label_name : G",
                 "instruction : LDA", "file name : P.asm"}),
     "",
     ""},
};

void PrintTo(const LimitCase &c, std::ostream *out) {
  *out << c.name;
}

class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, WholeRun) {
  const LimitCase &c = GetParam();
  ScratchRun scratch;
  for (const auto &[name, bytes] : c.files)
    scratch.write(name, bytes);
  const auto outcome = c.dialogue.empty() ? scratch.run({"P"}) : scratch.run({}, c.dialogue);
  EXPECT_EQ(outcome.status, c.status);
  EXPECT_EQ(outcome.console, c.console);
  EXPECT_EQ(scratch.read("P.obj"), c.object);
  if (!c.listing_line.empty()) {
    const std::string listing = "\n" + scratch.read("P.lst");
    EXPECT_NE(listing.find("\n" + c.listing_line + "\r\n"), std::string::npos) << listing;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Limits, ::testing::ValuesIn(limit_cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace chain65
