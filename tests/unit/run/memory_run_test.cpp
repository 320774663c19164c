// Runs whose sources come from memory and whose outputs stay there, as an
// editor's language server runs the assembler, and the record such a run
// leaves: the disk is read where memory holds nothing and never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <sys/stat.h>

#include "run_support.h"

namespace chain65 {
namespace {

using testing::crlf_lines;
using testing::ScratchRun;

// Every file of the directory with its bytes.
std::map<std::string, std::string> contents(const ScratchRun &run) {
  // Directory iteration has no set order, but the map sorts by name, so two snapshots are equal
  // only when the same names hold the same bytes.
  std::map<std::string, std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(run.dir))
    files[entry.path().filename().string()] = run.read(entry.path().filename().string());
  return files;
}

// All that a run reads from or writes to through pointers, kept by the caller because the request
// itself is gone once run_in_memory returns. The tests read their results from here afterwards.
struct MemoryRun {
  int status;
  MemoryFiles memory;
  RunRecord record;
  StringConsole console;
};

// Runs "-W P" in the scratch directory with `files` (name, bytes) in memory.
void run_in_memory(const ScratchRun &run, MemoryRun &out,
                   std::initializer_list<std::pair<std::string, std::string>> files) {
  // A buffer goes in under its path in the scratch directory, the place where a file of that name
  // would be on disk. Results come back under bare names such as "P.asm" and "P.obj".
  for (const auto &[name, bytes] : files)
    out.memory.files.push_back({(run.dir / name).string(), bytes});
  // With this set the outputs land in memory.outputs, where output_named looks for them, and not
  // in the directory.
  out.memory.keep_outputs = true;
  RunRequest request;
  request.parameters = {"-W", "P"};
  request.console = &out.console;
  request.directory = run.dir.string();
  request.memory = &out.memory;
  request.record = &out.record;
  out.status = run_assembler(request);
}

// Gives the first output of that name, or nullptr, so a test can tell a missing output from an
// empty one. The pointer leads into memory.outputs and holds only while that list is unchanged.
const std::string *output_named(const MemoryFiles &memory, const std::string &name) {
  for (const MemoryFiles::Output &o : memory.outputs)
    if (o.name == name)
      return &o.bytes;
  return nullptr;
}

// LDA #$01 takes $C000 and $C001, so the appended file starts at $C002. The tests below write the
// file's name as "Q.asm" or "q.asm", so APPEND Q.ASM also needs a match that ignores case.
const std::string main_text =
    crlf_lines({"P        ORG $C000", "START    LDA #$01", "         APPEND Q.ASM"});
// STA takes $C002 to $C004 and BNE $C005 and $C006. The branch counts from $C007 back to $C002,
// which is -5 or $FB, and DONE and RTS both stand at $C007.
const std::string appended_text =
    crlf_lines({"LOOP     STA $0400,X", "         BNE LOOP", "DONE     ENTRY", "         RTS"});

// The disk holds a P.asm that cannot assemble and an older P.obj. Success therefore shows that the
// buffer was used, and an unchanged snapshot shows that the old object was not replaced.
TEST(MemoryRun, ReadsBuffersInPlaceOfTheDiskAndWritesNothing) {
  ScratchRun run;
  run.write("P.asm", "garbage that would not assemble\r\n");
  run.write("Q.asm", appended_text); // read from disk: memory holds only P
  run.write("P.obj", "old object");
  const auto before = contents(run);
  MemoryRun m;
  run_in_memory(run, m, {{"P.asm", main_text}});
  EXPECT_EQ(m.status, 0) << m.console.output() << m.console.errors();
  EXPECT_EQ(contents(run), before);

  // The same sources on disk, in a normal run: the same object file.
  ScratchRun disk;
  disk.write("P.asm", main_text);
  disk.write("Q.asm", appended_text);
  ASSERT_EQ(disk.run({"P"}).status, 0);
  const std::string *object = output_named(m.memory, "P.obj");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(*object, disk.read("P.obj"));
  // The length is given because the bytes hold a zero: without it the string would end after $9D.
  EXPECT_EQ(*object, std::string("\xA9\x01\x9D\x00\x04\xD0\xFB\x60", 8));
  EXPECT_NE(output_named(m.memory, "P.lst"), nullptr);
}

// Neither source is on disk, so APPEND Q.ASM can only be met by the buffer "q.asm". The last check
// shows that the run did not put the buffer on disk either.
TEST(MemoryRun, FindsABufferUnderAnotherLetterCase) {
  ScratchRun run;
  MemoryRun m;
  run_in_memory(run, m, {{"P.asm", main_text}, {"q.asm", appended_text}});
  EXPECT_EQ(m.status, 0) << m.console.output();
  EXPECT_FALSE(std::filesystem::exists(run.dir / "q.asm"));
}

// Follows one two-file program through the record: the source list first, since symbols and
// statements name their file by its index there, then the symbols, then each statement with its
// bytes.
TEST(MemoryRun, RecordsSymbolsStatementsAndTheImage) {
  ScratchRun run;
  MemoryRun m;
  run_in_memory(run, m, {{"P.asm", main_text}, {"Q.asm", appended_text}});
  ASSERT_EQ(m.status, 0);
  const RunRecord &r = m.record;
  ASSERT_EQ(r.sources.size(), 2u);
  EXPECT_EQ(r.sources[0], "P.asm");
  // The name is spelled as the APPEND statement has it, not as the buffer "Q.asm" was given.
  EXPECT_EQ(r.sources[1], "Q.ASM");
  struct Expected {
    const char *name;
    std::uint16_t value;
    bool global;
    int source;
    std::uint32_t line;
  };
  // Symbols come in the order of their definition, and line numbers start again at 1 in the
  // appended file. The labels of ORG and ENTRY are global, the labels on instructions are local.
  const Expected symbols[] = {{"P", 0xC000, true, 0, 1},
                              {"START", 0xC000, false, 0, 2},
                              {"LOOP", 0xC002, false, 1, 1},
                              {"DONE", 0xC007, true, 1, 3}};
  // The loop indexes the expected table by the record's size, so unequal sizes must end the test
  // here.
  ASSERT_EQ(r.symbols.size(), std::size(symbols));
  for (std::size_t i = 0; i < r.symbols.size(); ++i) {
    EXPECT_EQ(r.symbols[i].name, symbols[i].name);
    EXPECT_EQ(r.symbols[i].value, symbols[i].value) << symbols[i].name;
    EXPECT_EQ(r.symbols[i].global, symbols[i].global) << symbols[i].name;
    EXPECT_EQ(r.symbols[i].source, symbols[i].source) << symbols[i].name;
    EXPECT_EQ(r.symbols[i].line, symbols[i].line) << symbols[i].name;
  }
  // Each line: its file, line, address and bytes (the branch settled).
  struct Line {
    int source;
    std::uint32_t line;
    std::uint16_t address;
    std::string bytes;
  };
  // An address is the one in force before the statement acts: the ORG line still has $0000, and
  // $C000 first shows on the line after it. ORG, APPEND and ENTRY leave no bytes.
  const Line lines[] = {{0, 1, 0x0000, ""},         {0, 2, 0xC000, "\xA9\x01"},
                        {0, 3, 0xC002, ""},         {1, 1, 0xC002, std::string("\x9D\x00\x04", 3)},
                        {1, 2, 0xC005, "\xD0\xFB"}, {1, 3, 0xC007, ""},
                        {1, 4, 0xC007, "\x60"}};
  ASSERT_EQ(r.statements.size(), std::size(lines));
  for (std::size_t i = 0; i < r.statements.size(); ++i) {
    const RunRecord::Statement &s = r.statements[i];
    EXPECT_EQ(s.source, lines[i].source) << i;
    EXPECT_EQ(s.line, lines[i].line) << i;
    EXPECT_EQ(s.address, lines[i].address) << i;
    // object_start and object_end are offsets into the image, the end not included. A statement
    // without bytes gives an empty piece.
    EXPECT_EQ(r.image.substr(static_cast<std::size_t>(s.object_start),
                             static_cast<std::size_t>(s.object_end - s.object_start)),
              lines[i].bytes)
        << i;
  }
  EXPECT_TRUE(r.diagnostics.empty());
}

// Both faults are in the appended file, so source 1 and lines counted within that file are what
// tell a right position from one counted over the whole program. The warning does not stop the
// run; the error on the next line does.
TEST(MemoryRun, RecordsDiagnosticsWhereTheyStand) {
  ScratchRun run;
  MemoryRun m;
  run_in_memory(
      run, m,
      {{"P.asm", main_text}, {"Q.asm", crlf_lines({"         LDA #$1G", "         JMP NOWHERE"})}});
  EXPECT_EQ(m.status, 1);
  ASSERT_EQ(m.record.diagnostics.size(), 2u) << m.console.errors();
  const RunRecord::Diagnostic &warning = m.record.diagnostics[0];
  EXPECT_EQ(warning.source, 1);
  EXPECT_EQ(warning.line, 1u);
  EXPECT_EQ(warning.severity, "warning");
  EXPECT_NE(warning.text.find("[-Wnumber]"), std::string::npos);
  const RunRecord::Diagnostic &error = m.record.diagnostics[1];
  EXPECT_EQ(error.severity, "error");
  EXPECT_EQ(error.source, 1);
  EXPECT_EQ(error.line, 2u);
  // Nine blanks, JMP in columns 10 to 12 and a blank put NOWHERE at column 14, counted from 1.
  EXPECT_EQ(error.column, 14);
  // The same as -W writes on standard error.
  EXPECT_NE(m.console.errors().find("Q.asm:2:14: error: " + error.text), std::string::npos)
      << m.console.errors();
}

} // namespace
} // namespace chain65

namespace chain65 {
namespace {

// A FIFO's open would wait for a writer, and its data need never end.
TEST(MemoryRun, ReadsNoDiskFileButARegularOne) {
  ScratchRun run;
  // The FIFO must exist, or the run would end for want of a file and not because of its kind.
  ASSERT_EQ(mkfifo((run.dir / "F.ASM").c_str(), 0600), 0);
  MemoryRun m;
  // Only the main source is in memory, so APPEND has to turn to the disk and meets the FIFO there.
  // The run must refuse it without waiting, and the refusal must reach the record as well as the
  // status.
  run_in_memory(run, m, {{"P.asm", testing::crlf_lines({"         APPEND F.ASM"})}});
  EXPECT_EQ(m.status, failure::access_denied);
  ASSERT_EQ(m.record.diagnostics.size(), 1u) << m.console.errors();
  EXPECT_EQ(m.record.diagnostics[0].text, "cannot open 'F.ASM': access denied");
}

} // namespace
} // namespace chain65
