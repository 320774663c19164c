// The command line: options wherever they stand, "--", the errors that end a
// run with status 64 before anything is created, --help and --version, the
// base name with ".asm", and the installed optable.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "host/host.h"
#include "run/options.h"
#include "run_support.h"

namespace chain65 {
namespace {

using testing::console_of_success;
using testing::ScratchRun;

// One command line and what parse_options must make of it. A row stops at the last field that
// matters to it, and the defaults stand for "not given". In a row with a problem the fields after
// it are not compared.
struct OptionCase {
  const char *name;
  std::vector<std::string> parameters;
  std::string problem = {};            // "" when the line is good
  std::vector<std::string> names = {}; // the parameters that are no options
  std::string flags = {};              // h V W s p for help, version, warnings, strict, prg
  std::string labels = {};
  std::string deps = {};
  ObjectFormat format = ObjectFormat::bin;
};

// Lets GoogleTest print a failing case by its name. It has to stay in the namespace of OptionCase
// to be found.
std::ostream &operator<<(std::ostream &out, const OptionCase &c) {
  return out << c.name;
}

class ParseOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ParseOptions, ReadsTheLine) {
  const OptionCase &c = GetParam();
  Options options;
  EXPECT_EQ(parse_options(c.parameters, options), c.problem);
  // After a problem the contents of options are left unchecked: the tests promise nothing about
  // them.
  if (!c.problem.empty())
    return;
  EXPECT_EQ(options.names, c.names);
  std::string flags;
  // The order here fixes the order of letters in the table's flags, so --strict, which also turns
  // warnings on, reads "Ws" and not "sW". Only the first element names its type; the others take
  // theirs from it.
  for (auto [on, letter] : {std::pair{options.help, 'h'},
                            {options.version, 'V'},
                            {options.warnings, 'W'},
                            {options.strict, 's'},
                            {options.prg, 'p'}})
    if (on)
      flags += letter;
  EXPECT_EQ(flags, c.flags);
  EXPECT_EQ(options.labels_file, c.labels);
  EXPECT_EQ(options.deps_file, c.deps);
  EXPECT_EQ(options.format, c.format);
}

const std::string unknown_x = "chain65: unknown option '-x' (chain65 --help lists them)";
// Holds the same list, in the same order, as object_format_names(). A new format changes this text
// and those of the two unknown-format rows below.
const std::string needs_a_format = "chain65: option '--format' needs a format name: "
                                   "--format=NAME (bin, prg, ihex, mos, srec, xex, apple2)";

// Case names become test names, so they must be unique and made of letters, digits and
// underscores. The rows also fix some rules of order: the first unknown option is the one
// reported, the last value of a repeated option counts, and --prg is compared with the last
// --format only. So --format=ihex --prg --format=prg passes, while --prg --format=bin does not.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseOptions,
    ::testing::Values(
        OptionCase{"nothing", {}, "", {}, ""},
        OptionCase{"names_only", {"PROG", "MORE"}, "", {"PROG", "MORE"}, ""},
        OptionCase{"short_forms", {"-h", "-V", "-W"}, "", {}, "hVW"},
        OptionCase{"long_forms",
                   {"--help", "--version", "--warnings", "--prg"},
                   "",
                   {},
                   "hVWp",
                   "",
                   "",
                   ObjectFormat::prg},
        OptionCase{"strict_is_W_too", {"--strict"}, "", {}, "Ws"},
        OptionCase{"anywhere", {"PROG", "-W", "X"}, "", {"PROG", "X"}, "W"},
        OptionCase{"files", {"--labels=a b.lbl", "--deps=P.d"}, "", {}, "", "a b.lbl", "P.d"},
        OptionCase{"last_file_counts", {"--deps=A", "--deps=B"}, "", {}, "", "", "B"},
        OptionCase{"dash_dash_ends_them", {"--", "-W", "--"}, "", {"-W", "--"}, ""},
        OptionCase{"lone_dash_is_a_name", {"-"}, "", {"-"}, ""},
        OptionCase{"unknown_short", {"PROG", "-x"}, unknown_x},
        OptionCase{"unknown_long",
                   {"--x", "-x"},
                   "chain65: unknown option '--x' (chain65 --help lists them)"},
        OptionCase{"no_joined_short_forms",
                   {"-WV"},
                   "chain65: unknown option '-WV' (chain65 --help lists them)"},
        OptionCase{"flag_with_a_value",
                   {"--prg=1"},
                   "chain65: unknown option '--prg=1' (chain65 --help lists them)"},
        OptionCase{"case_counts",
                   {"--HELP"},
                   "chain65: unknown option '--HELP' (chain65 --help lists them)"},
        OptionCase{"labels_without_file",
                   {"--labels", "P"},
                   "chain65: option '--labels' needs a file name: --labels=FILE"},
        OptionCase{"deps_with_empty_file",
                   {"--deps="},
                   "chain65: option '--deps' needs a file name: --deps=FILE"},
        OptionCase{"format", {"--format=ihex", "P"}, "", {"P"}, "", "", "", ObjectFormat::ihex},
        OptionCase{
            "every_format_by_name",
            {"--format=bin", "--format=mos", "--format=srec", "--format=xex", "--format=apple2"},
            "",
            {},
            "",
            "",
            "",
            ObjectFormat::apple2},
        OptionCase{"prg_is_format_prg", {"--prg"}, "", {}, "p", "", "", ObjectFormat::prg},
        OptionCase{"format_prg", {"--format=prg"}, "", {}, "", "", "", ObjectFormat::prg},
        OptionCase{"prg_and_format_prg",
                   {"--format=prg", "--prg"},
                   "",
                   {},
                   "p",
                   "",
                   "",
                   ObjectFormat::prg},
        OptionCase{"last_format_counts_before_prg",
                   {"--format=ihex", "--prg", "--format=prg"},
                   "",
                   {},
                   "p",
                   "",
                   "",
                   ObjectFormat::prg},
        OptionCase{"prg_and_another_format",
                   {"--prg", "--format=bin"},
                   "chain65: --prg and --format=bin ask for two object formats (--prg is "
                   "--format=prg)"},
        OptionCase{"unknown_format",
                   {"--format=hex"},
                   "chain65: unknown object format 'hex' (the formats: bin, prg, ihex, mos, srec, "
                   "xex, apple2)"},
        OptionCase{"format_names_are_lower_case",
                   {"--format=IHEX"},
                   "chain65: unknown object format 'IHEX' (the formats: bin, prg, ihex, mos, "
                   "srec, xex, apple2)"},
        OptionCase{"format_without_name", {"--format", "P"}, needs_a_format},
        OptionCase{"format_with_empty_name", {"--format="}, needs_a_format}),
    [](const auto &info) { return std::string(info.param.name); });

// Only the last four characters are looked at, and only once: "P.asm.asm" gives "P.asm". The
// directory and the letter case of what remains are kept.
TEST(BaseName, DropsOneEndingAsmInAnyCase) {
  EXPECT_EQ(base_name_of("PROG"), "PROG");
  EXPECT_EQ(base_name_of("PROG.asm"), "PROG");
  EXPECT_EQ(base_name_of("prog.ASM"), "prog");
  EXPECT_EQ(base_name_of("P.aSm"), "P");
  EXPECT_EQ(base_name_of("dir/P.asm"), "dir/P");
  EXPECT_EQ(base_name_of("P.asm.asm"), "P.asm");
  EXPECT_EQ(base_name_of(".asm"), ".asm"); // nothing would be left
  EXPECT_EQ(base_name_of("P.as"), "P.as");
  EXPECT_EQ(base_name_of("P.obj"), "P.obj");
}

// Assembles to the three bytes A9 01 60 at $0800. The object files, load addresses and checksums
// expected below all rest on this text.
const char *const program = "P ORG $0800\r\n LDA #$01\r\n RTS\r\n";

// False as soon as the directory holds anything but the opcode table, which ScratchRun supplies,
// and the source. It does not ask that both be there, so it also serves a test that has removed
// optable.dat.
bool only_inputs_in(const ScratchRun &run) {
  for (const auto &entry : std::filesystem::directory_iterator(run.dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "optable.dat" && name != "P.asm")
      return false;
  }
  return true;
}

// Each line also names a source that would assemble, so an object file or listing would show that
// the run went on. Help wins over -V when both are given.
TEST(CommandLine, HelpAndVersionPrintAndCreateNothing) {
  ScratchRun run;
  run.write("P.asm", program);
  for (const char *option : {"-h", "--help"}) {
    auto outcome = run.run({"P", option, "-V"});
    EXPECT_EQ(outcome.status, success_status);
    EXPECT_EQ(outcome.console, usage_text());
    EXPECT_EQ(outcome.errors, "");
  }
  for (const char *option : {"-V", "--version"}) {
    auto outcome = run.run({option, "P"});
    EXPECT_EQ(outcome.status, success_status);
    EXPECT_EQ(outcome.console, "chain65 " + std::string(CHAIN65_VERSION_TEXT) + "\n");
  }
  // One look after all the runs is enough, since a file left by any of them would still be there.
  EXPECT_TRUE(only_inputs_in(run));
}

// The whole line is parsed before any option takes effect, so an error at its end silences a
// --help at its start. The message is the text parse_options returns with a line end added.
TEST(CommandLine, AWrongLineEndsWith64AndOneLineOnStandardError) {
  ScratchRun run;
  run.write("P.asm", program);
  // Before anything else: even --help is not looked at.
  auto outcome = run.run({"--help", "P", "--nope"});
  EXPECT_EQ(outcome.status, usage_status);
  EXPECT_EQ(outcome.console, "");
  EXPECT_EQ(outcome.errors, "chain65: unknown option '--nope' (chain65 --help lists them)\n");
  EXPECT_TRUE(only_inputs_in(run));
}

// The base name is the first parameter that is no option, here the second on the line, and its
// ".asm" is dropped before ".obj" is added. The console text is the usual one for 3 bytes of code,
// with -W or without.
TEST(CommandLine, OptionsDoNotCountAsTheBaseName) {
  ScratchRun run;
  run.write("P.asm", program);
  auto outcome = run.run({"-W", "P.asm", "OTHER"});
  EXPECT_EQ(outcome.status, success_status);
  EXPECT_EQ(outcome.console, console_of_success(3));
  EXPECT_EQ(run.read("P.obj"), "\xA9\x01\x60");
}

// The address is written low byte first, so $0800 gives 00 08. An empty program still gets its two
// address bytes.
TEST(Prg, TheLoadAddressComesFirst) {
  struct Case {
    const char *source;
    std::string object;
  };
  // These strings start with a zero byte, so each needs its length: without it they would be
  // empty.
  for (const Case &c : {Case{program, std::string("\x00\x08\xA9\x01\x60", 5)},
                        // Code before the first ORG starts at address 0.
                        Case{" NOP\r\n RTS\r\n", std::string("\x00\x00\xEA\x60", 4)},
                        Case{"; nothing\r\n", std::string("\x00\x00", 2)}}) {
    ScratchRun run;
    run.write("P.asm", c.source);
    auto outcome = run.run({"--prg", "P"});
    EXPECT_EQ(outcome.status, success_status);
    // The byte count on the console leaves out the two address bytes: a file of 5 bytes is
    // reported as 3, one of 2 bytes as 0.
    EXPECT_EQ(outcome.console, console_of_success(static_cast<int>(c.object.size()) - 2));
    EXPECT_EQ(run.read("P.obj"), c.object) << c.source;
  }
}

// Whatever the format, the file is still P.obj. For the Intel HEX line, 03 + 08 + 00 + 00 + A9 +
// 01 + 60 is $115, and the checksum that brings the low byte $15 to zero is $EB. Apple II puts the
// length 3 after the address; the Atari file names its first and last address, $0000 and $0001.
TEST(Format, TheObjectFileKeepsItsNameAndTheLoadAddressOfPrg) {
  struct Case {
    const char *format;
    const char *source;
    std::string object;
  };
  for (const Case &c :
       {Case{"ihex", program, ":03080000A90160EB\n:00000001FF\n"},
        Case{"apple2", program, std::string("\x00\x08\x03\x00\xA9\x01\x60", 7)},
        // Code before the first ORG starts at address 0.
        Case{"xex", " NOP\r\n RTS\r\n", std::string("\xFF\xFF\x00\x00\x01\x00\xEA\x60", 8)},
        // No bytes: an Atari file with no segment is empty.
        Case{"xex", "; nothing\r\n", ""}}) {
    ScratchRun run;
    run.write("P.asm", c.source);
    auto outcome = run.run({std::string("--format=") + c.format, "P"});
    EXPECT_EQ(outcome.status, success_status);
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(run.read("P.obj"), c.object) << c.format << " " << c.source;
  }
}

// Goes through the format table itself, so a format added there without a line in the help text
// fails here. The bracket after the name asks for an entry with a description, not just a mention.
TEST(Format, HelpNamesEveryFormat) {
  for (const ObjectFormatEntry &entry : object_formats())
    EXPECT_NE(usage_text().find(std::string(entry.name) + " ("), std::string::npos) << entry.name;
}

// An opcode table whose LDA immediate is LDX immediate's code: who reads it
// is seen in the object file.
std::string other_optable() {
  // This scratch run assembles nothing; it is only a source for a copy of the standard table.
  ScratchRun run;
  std::string table = run.read("optable.dat");
  const std::size_t at = table.find("LDA");
  // Skips the three letters and the one character after them to reach the first code of the first
  // LDA entry. The new code is as wide as the old one, so nothing behind it in the table moves.
  table.replace(at + 4, 3, "$A2");
  return table;
}

struct Tree {
  std::filesystem::path root;
  // Ends in a slash, as the result of program_directory() does.
  std::string program_directory;
};

// A program directory laid out as `layout` (bin/ with share/chain65/ beside
// it, or the build tree's copy beside the program) under the run's directory.
Tree tree_of(const ScratchRun &run, const std::string &layout, const std::string &table) {
  // The tree gets a directory of its own, so its table never takes the place of the optable.dat
  // that lies directly in the run's directory.
  const std::filesystem::path root = run.dir / "tree";
  const std::filesystem::path bin = layout == "install" ? root / "bin" : root;
  std::filesystem::create_directories(bin);
  const std::filesystem::path at =
      layout == "install" ? root / "share" / "chain65" / "optable.dat" : bin / "optable.dat";
  // In the build layout this directory exists already, and the call then changes nothing.
  std::filesystem::create_directories(at.parent_path());
  testing::write_file(at, table);
  return {root, bin.string() + "/"};
}

// Both layouts must lead to the changed table. LDA #$01 then comes out as A2 01, which the
// standard table could not give.
TEST(InstalledOpcodeTable, ReadWhenTheDirectoryHasNone) {
  for (const char *layout : {"install", "build"}) {
    ScratchRun run;
    run.write("P.asm", program);
    Tree tree = tree_of(run, layout, other_optable());
    // The directory's own table would be preferred, so it has to go before the installed one can
    // be seen at work.
    run.remove("optable.dat");
    auto outcome = run.run({"P"}, {}, tree.program_directory);
    EXPECT_EQ(outcome.status, success_status) << layout;
    EXPECT_EQ(run.read("P.obj"), "\xA2\x01\x60") << layout;
  }
}

// The same tree as above, but with optable.dat left in place: the standard code A9 shows that the
// installed table was passed over.
TEST(InstalledOpcodeTable, TheDirectorysOwnComesFirst) {
  ScratchRun run;
  run.write("P.asm", program);
  Tree tree = tree_of(run, "install", other_optable());
  auto outcome = run.run({"P"}, {}, tree.program_directory);
  EXPECT_EQ(outcome.status, success_status);
  EXPECT_EQ(run.read("P.obj"), "\xA9\x01\x60");
}

// Covers a program directory that is not known, given as an empty string, and one that does not
// exist. Both must end in the same way as a plain missing file, and before any output is created.
TEST(InstalledOpcodeTable, NeitherGivesRuntimeError2) {
  ScratchRun run;
  run.write("P.asm", program);
  run.remove("optable.dat");
  for (std::string program_directory : {std::string(), (run.dir / "nowhere/bin/").string()}) {
    auto outcome = run.run({"P"}, {}, program_directory);
    EXPECT_EQ(outcome.status, failure::file_not_found);
    EXPECT_EQ(outcome.console, "Runtime error 002 at 0001:0026.\r\n");
  }
  EXPECT_TRUE(only_inputs_in(run));
}

// With nullptr for its argument the function has to find the directory from the running process.
// File names are appended to the result directly, which is why the closing slash matters. The last
// check needs the test program to be called unit_tests.
TEST(ProgramDirectory, HoldsTheRunningProgram) {
  const std::string dir = program_directory(nullptr);
  // An empty result must end the test here, because back() may not be called on an empty string.
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(dir + "unit_tests"));
}

} // namespace
} // namespace chain65
