// The language service on small APPEND chains in a scratch folder, driven
// without the protocol: chains, diagnostics where they stand, symbols and
// their uses, hover, tokens, completion, formatting and rename.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "run_support.h"
#include "service/language_service.h"

namespace chain65::service {
namespace {

using chain65::testing::crlf_lines;
using chain65::testing::ScratchRun;

// Every file of the folder with its bytes.
std::map<std::string, std::string> contents(const ScratchRun &run) {
  std::map<std::string, std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(run.dir))
    files[entry.path().filename().string()] = run.read(entry.path().filename().string());
  return files;
}

// MAIN.asm APPENDs LIB.ASM. Both have a local LOOP; PUTC is a global of
// LIB.ASM called from MAIN.asm before its definition (a link-step fix-up).
const std::string main_text = crlf_lines({
    "MAIN     ORG  $C000",                 // 1
    "COUNT    GEQU $02",                   // 2
    "         LDX  #0",                    // 3
    "LOOP     LDA  COUNT",                 // 4
    "         JSR  PUTC",                  // 5
    "         DEX",                        // 6
    "         BNE  LOOP          ; again", // 7
    "         RTS",                        // 8
    "         APPEND LIB.ASM",             // 9
});
const std::string lib_text = crlf_lines({
    "PUTC     ENTRY",        // 1
    "LOOP     STA  $0400,X", // 2
    "         INX",          // 3
    "         BNE  LOOP",    // 4
    "         LDA  COUNT",   // 5
    "         RTS",          // 6
});

class ServiceTest : public ::testing::Test {
protected:
  ServiceTest() {
    run.write("MAIN.asm", main_text);
    run.write("LIB.ASM", lib_text);
  }
  std::string path(const std::string &name) const { return (run.dir / name).string(); }
  ScratchRun run;
  LanguageService service{""};
};

TEST_F(ServiceTest, FindsTheMainFileOfAChain) {
  run.write("ALONE.asm", crlf_lines({"         RTS"}));
  run.write("THIRD.asm", crlf_lines({"         NOP"}));
  EXPECT_EQ(service.main_file(path("LIB.ASM")), path("MAIN.asm"));
  EXPECT_EQ(service.main_file(path("MAIN.asm")), path("MAIN.asm"));
  EXPECT_EQ(service.main_file(path("ALONE.asm")), path("ALONE.asm"));
  // An open buffer that APPENDs a file makes it part of its chain, in
  // whatever case the APPEND writes its name.
  service.open(path("THIRD.asm"), crlf_lines({"         APPEND main.asm"}));
  EXPECT_EQ(service.main_file(path("LIB.ASM")), path("THIRD.asm"));
}

TEST_F(ServiceTest, ACleanChainHasNoDiagnosticsAndNothingIsWritten) {
  const auto before = contents(run);
  service.open(path("LIB.ASM"), lib_text);
  const std::vector<FileDiagnostics> files = service.diagnostics(path("LIB.ASM"));
  ASSERT_EQ(files.size(), 2u);
  for (const FileDiagnostics &f : files)
    EXPECT_TRUE(f.diagnostics.empty()) << f.path << ": " << f.diagnostics[0].message;
  EXPECT_EQ(contents(run), before);
}

TEST_F(ServiceTest, ErrorsAndWarningsStandOnTheirFileAndLine) {
  // The buffer, not the disk, is assembled: a number with a bad digit
  // (a warning) and a label never defined (the error that ends the run).
  service.open(path("LIB.ASM"),
               crlf_lines({"PUTC     ENTRY", "         LDA  #$1G", "         JMP  NOWHERE"}));
  bool warned = false, failed = false;
  for (const FileDiagnostics &f : service.diagnostics(path("LIB.ASM"))) {
    if (f.path == path("MAIN.asm")) {
      EXPECT_TRUE(f.diagnostics.empty());
      continue;
    }
    EXPECT_EQ(f.path, path("LIB.ASM"));
    for (const Diagnostic &d : f.diagnostics) {
      if (d.severity == Severity::warning) {
        warned = true;
        EXPECT_EQ(d.range.start, (Position{1, 15})); // the number text $1G
        EXPECT_EQ(d.range.end, (Position{1, 18}));
      } else {
        failed = true;
        EXPECT_EQ(d.severity, Severity::error);
        EXPECT_EQ(d.range.start, (Position{2, 14}));
        EXPECT_EQ(d.range.end, (Position{2, 21}));
        EXPECT_NE(d.message.find("NOWHERE"), std::string::npos) << d.message;
      }
    }
  }
  EXPECT_TRUE(warned);
  EXPECT_TRUE(failed);
  // Fixed in the buffer, gone.
  service.change(path("LIB.ASM"), lib_text);
  for (const FileDiagnostics &f : service.diagnostics(path("LIB.ASM")))
    EXPECT_TRUE(f.diagnostics.empty());
}

TEST_F(ServiceTest, AMissingAppendedFileIsAnErrorAtTheAppend) {
  service.open(path("MAIN.asm"), crlf_lines({"MAIN     ORG  $C000", "         APPEND NONE.ASM"}));
  const std::vector<FileDiagnostics> files = service.diagnostics(path("MAIN.asm"));
  ASSERT_FALSE(files.empty());
  ASSERT_EQ(files[0].diagnostics.size(), 1u);
  EXPECT_EQ(files[0].diagnostics[0].range.start, (Position{1, 16}));
  EXPECT_EQ(files[0].diagnostics[0].severity, Severity::error);
}

TEST_F(ServiceTest, LocalLabelsResolveInTheirFileAndGlobalsAcrossTheChain) {
  service.open(path("MAIN.asm"), main_text);
  service.open(path("LIB.ASM"), lib_text);
  // BNE LOOP in each file goes to that file's LOOP.
  EXPECT_EQ(service.definition(path("MAIN.asm"), {6, 15}),
            (Location{path("MAIN.asm"), {{3, 0}, {3, 4}}}));
  EXPECT_EQ(service.definition(path("LIB.ASM"), {3, 15}),
            (Location{path("LIB.ASM"), {{1, 0}, {1, 4}}}));
  // JSR PUTC in MAIN.asm, before PUTC's file: the global of LIB.ASM.
  EXPECT_EQ(service.definition(path("MAIN.asm"), {4, 16}),
            (Location{path("LIB.ASM"), {{0, 0}, {0, 4}}}));
  // LDA COUNT in LIB.ASM: the global of MAIN.asm.
  EXPECT_EQ(service.definition(path("LIB.ASM"), {4, 14}),
            (Location{path("MAIN.asm"), {{1, 0}, {1, 5}}}));
  EXPECT_FALSE(service.definition(path("MAIN.asm"), {5, 10}).has_value()); // DEX

  const std::vector<Location> loop = service.references(path("LIB.ASM"), {1, 2}, true);
  EXPECT_EQ(loop, (std::vector<Location>{{path("LIB.ASM"), {{1, 0}, {1, 4}}},
                                         {path("LIB.ASM"), {{3, 14}, {3, 18}}}}));
  const std::vector<Location> count = service.references(path("MAIN.asm"), {1, 0}, false);
  EXPECT_EQ(count, (std::vector<Location>{{path("MAIN.asm"), {{3, 14}, {3, 19}}},
                                          {path("LIB.ASM"), {{4, 14}, {4, 19}}}}));
}

TEST_F(ServiceTest, HoverTellsASymbolsValueAndALinesAddressAndBytes) {
  service.open(path("MAIN.asm"), main_text);
  const auto putc = service.hover(path("MAIN.asm"), {4, 15});
  ASSERT_TRUE(putc.has_value());
  // PUTC stands after MAIN.asm's 11 bytes: LDX #0, LDA COUNT, JSR, DEX, BNE, RTS.
  EXPECT_NE(putc->find("PUTC** = `$C00B`"), std::string::npos) << *putc;
  EXPECT_NE(putc->find("global"), std::string::npos);
  const auto jsr = service.hover(path("MAIN.asm"), {4, 10});
  ASSERT_TRUE(jsr.has_value());
  EXPECT_NE(jsr->find("`$C004`: `20 0B C0`"), std::string::npos) << *jsr; // settled by the link
  EXPECT_NE(jsr->find("`20 0B C0`, absolute, 6 cycles"), std::string::npos) << *jsr;
  const auto lda = service.hover(path("MAIN.asm"), {3, 10});
  ASSERT_TRUE(lda.has_value());
  EXPECT_NE(lda->find("`$C002`: `A5 02`, zero page, 3 cycles"), std::string::npos) << *lda;
  EXPECT_NE(lda->find("- immediate `$A9`, 2 cycles"), std::string::npos) << *lda;
  const auto bne = service.hover(path("MAIN.asm"), {6, 10});
  ASSERT_TRUE(bne.has_value());
  EXPECT_NE(bne->find("relative, 2 cycles (+1 taken, +2 to another page)"), std::string::npos)
      << *bne;
  // LDA has eight modes.
  EXPECT_EQ(std::count(lda->begin(), lda->end(), '\n') - 2, 8) << *lda;
}

TEST_F(ServiceTest, SymbolsOfADocumentAndOfTheWorkspace) {
  service.open(path("LIB.ASM"), lib_text);
  const std::vector<SymbolInfo> lib = service.document_symbols(path("LIB.ASM"));
  ASSERT_EQ(lib.size(), 2u);
  EXPECT_EQ(lib[0].name, "PUTC");
  EXPECT_TRUE(lib[0].global);
  EXPECT_EQ(lib[1].name, "LOOP");
  EXPECT_FALSE(lib[1].global);
  EXPECT_EQ(lib[1].value, 0xC00B);
  const std::vector<SymbolInfo> loops = service.workspace_symbols("loo");
  EXPECT_EQ(loops.size(), 2u); // one LOOP in each file
}

TEST_F(ServiceTest, SemanticTokensAreTheCoresWithTheirKinds) {
  service.open(path("T.asm"), crlf_lines({"LOOP     LDA  #$1F,X        ; low",
                                          "TEXT     DC   C'A B'", "         XYZ  1"}));
  using T = TokenType;
  const std::vector<SemanticToken> expected = {
      {0, 0, 4, T::label},     {0, 9, 3, T::mnemonic}, {0, 14, 1, T::sign},
      {0, 15, 3, T::number},   {0, 18, 1, T::sign},    {0, 19, 1, T::symbol},
      {0, 21, 12, T::comment}, {1, 0, 4, T::label},    {1, 9, 2, T::directive},
      {1, 14, 6, T::string}, // an unknown operation word has no token
      {2, 14, 1, T::number}};
  const std::vector<SemanticToken> got = service.semantic_tokens(path("T.asm"));
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].line, expected[i].line) << i;
    EXPECT_EQ(got[i].start, expected[i].start) << i;
    EXPECT_EQ(got[i].length, expected[i].length) << i;
    EXPECT_EQ(got[i].type, expected[i].type) << i;
  }
}

TEST_F(ServiceTest, CompletionOffersWordsByField) {
  service.open(path("LIB.ASM"), lib_text + "         LD");
  const std::vector<Completion> words = service.completion(path("LIB.ASM"), {6, 11});
  auto has = [](const std::vector<Completion> &items, const std::string &label) {
    return std::any_of(items.begin(), items.end(),
                       [&](const Completion &c) { return c.label == label; });
  };
  EXPECT_TRUE(has(words, "LDA"));
  EXPECT_TRUE(has(words, "APPEND"));
  EXPECT_FALSE(has(words, "LOOP"));
  const std::vector<Completion> labels = service.completion(path("LIB.ASM"), {4, 14});
  EXPECT_TRUE(has(labels, "COUNT")); // global of MAIN.asm
  EXPECT_TRUE(has(labels, "LOOP"));
  EXPECT_FALSE(has(labels, "LDA"));
  EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                          [](const Completion &c) { return c.label == "LOOP"; }),
            1);
  EXPECT_TRUE(service.completion(path("LIB.ASM"), {1, 2}).empty()); // the label field
}

// A random statement: fields, blanks and comments of every kind, a few of
// which the assembler refuses; formatting must not change what any of them
// does.
std::string random_line(std::mt19937 &rng) {
  auto pick = [&](std::initializer_list<const char *> from) {
    return std::string(*(from.begin() + rng() % from.size()));
  };
  auto blanks = [&]() { return std::string(1 + rng() % 6, ' '); };
  std::string line;
  if (rng() % 3 == 0)
    line += pick({"L3", "LONGLABEL10", "X:", "A1", "l4"});
  line += blanks();
  const std::string statement =
      rng() % 12 == 0
          ? pick({"XYZ 1", "*", ";x", "LDA", "BNE L9", "DC C'open"})
          : pick({"LDA #1",   "LDA #$FF",  "LDA L1+1", "STA $0400,X", "LDA (L1),Y", "JMP (L1)",
                  "JMP L2",   "BNE L1",    "ASL A",    "ASL",         "INX",        "RTS",
                  "NOP",      "DC C'A B'", "DC H'0A'", "DC A'L1'",    "LDA #'='",   "lda l1",
                  "LDX L1,Y", "LDA 12",    "LDA #' '", "DC   C' ; '"});
  const std::size_t blank = statement.find(' ');
  line += blank == std::string::npos
              ? statement
              : statement.substr(0, blank) + blanks() + statement.substr(blank + 1);
  if (rng() % 3 == 0)
    line += blanks() + pick({"; comment", "tail text", ";", "; 'quoted'"});
  return line;
}

// The text with the edits applied, each on one whole line.
std::string edited(const std::string &text, const std::vector<TextEdit> &edits) {
  std::string out;
  int number = 0;
  std::size_t next = 0;
  for (std::string_view line : split_lines(text)) {
    std::string replaced(line);
    while (next < edits.size() && edits[next].range.start.line == number)
      replaced = edits[next++].text;
    out += replaced + "\r\n";
    ++number;
  }
  return out;
}

TEST(Formatting, LeavesWhatRandomSourcesAssembleToAsItWas) {
  std::mt19937 rng(65);
  int assembled = 0, moved = 0;
  for (int round = 0; round < 150; ++round) {
    std::string source = "P        ORG  $C000\r\nL1       NOP\r\nL2       NOP\r\n";
    const int lines = 1 + static_cast<int>(rng() % 12);
    for (int i = 0; i < lines; ++i)
      source += random_line(rng) + "\r\n";
    ScratchRun before, after;
    LanguageService service("");
    const std::string path = (before.dir / "P.asm").string();
    service.open(path, source);
    const std::vector<TextEdit> edits = service.formatting(path);
    moved += static_cast<int>(edits.size());
    const std::string formatted = edited(source, edits);
    before.write("P.asm", source);
    after.write("P.asm", formatted);
    const auto a = before.run({"P"});
    const auto b = after.run({"P"});
    ASSERT_EQ(a.status, b.status) << source << "----\n" << formatted;
    ASSERT_EQ(before.read("P.obj"), after.read("P.obj")) << source << "----\n" << formatted;
    assembled += a.status == 0 && !before.read("P.obj").empty();
  }
  // Enough of them assemble, and enough lines move, for the bytes to say something.
  EXPECT_GE(assembled, 50);
  EXPECT_GE(moved, 300);
}

TEST_F(ServiceTest, FormattingEditsOnlyTheLinesItMoves) {
  service.open(path("LIB.ASM"), crlf_lines({"PUTC ENTRY", "         RTS"}));
  const std::vector<TextEdit> edits = service.formatting(path("LIB.ASM"));
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].range, (Range{{0, 0}, {0, 10}}));
  EXPECT_EQ(edits[0].text, "PUTC     ENTRY");
}

TEST_F(ServiceTest, RenameFollowsScopesAndRefusesWhatTheLanguageCannotHold) {
  service.open(path("MAIN.asm"), main_text);
  std::string refusal;
  // MAIN.asm's LOOP: its two lines there, none of LIB.ASM's.
  std::vector<FileEdit> edits = service.rename(path("MAIN.asm"), {3, 1}, "again", refusal);
  EXPECT_EQ(refusal, "");
  ASSERT_EQ(edits.size(), 2u);
  for (const FileEdit &e : edits) {
    EXPECT_EQ(e.path, path("MAIN.asm"));
    EXPECT_EQ(e.edit.text, "AGAIN");
  }
  // The global PUTC: its definition in LIB.ASM and its call in MAIN.asm.
  edits = service.rename(path("MAIN.asm"), {4, 14}, "PUTCHAR", refusal);
  EXPECT_EQ(refusal, "");
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[0].path, path("MAIN.asm"));
  EXPECT_EQ(edits[0].edit.range, (Range{{4, 14}, {4, 18}}));
  EXPECT_EQ(edits[1].path, path("LIB.ASM"));
  EXPECT_EQ(edits[1].edit.range, (Range{{0, 0}, {0, 4}}));

  for (const char *bad : {"TWELVELETTER", "A", "1ST", "ONE+TWO", "", "COUNT", "HAS BLANK"}) {
    edits = service.rename(path("MAIN.asm"), {4, 14}, bad, refusal);
    EXPECT_TRUE(edits.empty()) << bad;
    EXPECT_NE(refusal, "") << bad;
  }
  EXPECT_EQ(service.rename(path("MAIN.asm"), {4, 14}, "ELEVENCHARS", refusal).size(), 2u);
  // A local label may not take a name its file's scope already holds.
  EXPECT_TRUE(service.rename(path("LIB.ASM"), {1, 0}, "PUTC", refusal).empty());
  EXPECT_NE(refusal, "");
}

} // namespace
} // namespace chain65::service

namespace chain65::service {
namespace {

// A chain of ten files of some 1,300 lines each: file k defines the global
// Gk at its start, 130 local loops L0 to L129 of ten lines and eleven bytes
// each, and calls the next file's global before it APPENDs it.
struct LongChain {
  // prefix and number, appended: GCC 12 takes "L" + std::to_string(j) for
  // an overlapping copy (-Wrestrict).
  static std::string numbered(const char *prefix, int n) {
    std::string s(prefix);
    s.append(std::to_string(n));
    return s;
  }
  static std::string name(int k) {
    std::string n = k == 0 ? "MAIN" : numbered("F", k);
    n.append(k == 0 ? ".asm" : ".ASM");
    return n;
  }
  static std::uint16_t global_value(int k) {
    return static_cast<std::uint16_t>(0x0800 + k * (130 * 11 + 3));
  }
  static constexpr int first_block_line = 3; // from 0: after the globals and a comment
  static std::string text(int k) {
    std::string t = k == 0 ? "MAIN     ORG  $0800" : "; file";
    t.append("\r\nG").append(std::to_string(k)).append("       ENTRY\r\n; the loops\r\n");
    for (int j = 0; j < 130; ++j) {
      const std::string label = numbered("L", j);
      std::string field = label;
      field.resize(9, ' ');
      t += field + "LDA  #" + std::to_string(j) + "\r\n";
      t += "         STA  $0400,X\r\n         DEX\r\n         BNE  " + label + "\r\n\r\n";
      t += "; a comment\r\n         NOP\r\n         ; another\r\n         INX\r\n         CLC\r\n";
    }
    if (k < 9)
      t.append("         JSR  G")
          .append(std::to_string(k + 1))
          .append("\r\n         APPEND ")
          .append(name(k + 1))
          .append("\r\n");
    else
      t += "         RTS\r\n";
    return t;
  }
};

TEST(LongChainTest, ThirteenThousandLinesResolveAndChangeAsOne) {
  ScratchRun run;
  int lines = 0;
  for (int k = 0; k < 10; ++k) {
    const std::string text = LongChain::text(k);
    run.write(LongChain::name(k), text);
    lines += static_cast<int>(split_lines(text).size());
  }
  EXPECT_GT(lines, 13000);
  LanguageService service("");
  auto path = [&](int k) { return (run.dir / LongChain::name(k)).string(); };
  service.open(path(5), run.read(LongChain::name(5)));
  EXPECT_EQ(service.main_file(path(5)), path(0));
  const std::vector<FileDiagnostics> files = service.diagnostics(path(5));
  EXPECT_EQ(files.size(), 10u);
  for (const FileDiagnostics &f : files)
    EXPECT_TRUE(f.diagnostics.empty()) << f.path << ": " << f.diagnostics[0].message;
  // BNE L77 in file 5: its own L77.
  const int bne = LongChain::first_block_line + 77 * 10 + 3;
  EXPECT_EQ(service.definition(path(5), {bne, 15}),
            (Location{path(5), {{bne - 3, 0}, {bne - 3, 3}}}));
  // G5: defined in file 5, called from file 4.
  const std::vector<Location> uses = service.references(path(5), {1, 0}, true);
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses[0].path, path(4));
  EXPECT_EQ(uses[1], (Location{path(5), {{1, 0}, {1, 2}}}));
  const auto hover = service.hover(path(5), {1, 0});
  ASSERT_TRUE(hover.has_value());
  char value[8];
  std::snprintf(value, sizeof value, "$%04X", LongChain::global_value(5));
  EXPECT_NE(hover->find(value), std::string::npos) << *hover;
  // File 7 opened with its call to G8 changed to a name no file defines:
  // the link step's error stands on that line of file 7.
  std::string seven = run.read(LongChain::name(7));
  seven.replace(seven.find("JSR  G8"), 7, "JSR  NOWHERE");
  service.open(path(7), seven);
  bool found = false;
  for (const FileDiagnostics &f : service.diagnostics(path(7)))
    if (f.path == path(7))
      found = f.diagnostics.size() == 1 && f.diagnostics[0].range.start.line == 1303;
  EXPECT_TRUE(found);
}

} // namespace
} // namespace chain65::service
