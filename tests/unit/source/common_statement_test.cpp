// The common path of an instruction statement, with or without a label,
// and the comment path, against the scanner's steps one by one: random
// lines of mnemonics, operands of every form, blanks and comments go
// through both in two states that hold the same symbols, and everything a
// statement writes must come out the same, errors included.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "encoding/instruction_emitter.h"
#include "source/label_field.h"
#include "source/statement_scanner.h"
#include "test_support.h"

namespace chain65 {
namespace {

using testing::StateFixture;

// A state with opcodes and a few symbols: locals ZP ($20), LABEL ($1234),
// PTR ($00FF), A ($44, which a reference never finds); globals A1 ($0300) and NEG ($FFFB, -5); ADDR
// and LATER are unknown.
struct Assembler {
  StateFixture f;
  Assembler() {
    f.load_opcodes();
    f.define_local("ZP", 0x20);
    f.define_local("LABEL", 0x1234);
    f.define_local("PTR", 0xFF);
    f.define_local("A", 0x44);
    f.define_global_constant("A1", "$300");
    f.define_global_constant("NEG", "$FFFB");
    f.st.address = 0x0C00;
    f.st.object_loc = 0;
  }
};

// The general steps of pass one for a line.
void assemble_by_steps(AssemblerState &st) {
  scan_label_field(st);
  strip_leading_blanks(st.cur_line);
  if (!is_comment_line(st))
    split_statement(st);
}

std::string random_statement(std::mt19937 &random) {
  // Comment lines and empty ones, now and then.
  static const char *const comments[] = {";", "; note", ";LDA ZP,X", "", " ", " ;", "  ; x"};
  if (random() % 10 == 0)
    return comments[random() % std::size(comments)];
  static const char *const words[] = {"LDA", "STA", "LDX", "STX", "LDY", "CPX", "JMP",
                                      "JSR", "BNE", "BEQ", "BIT", "BRK", "ASL", "ROR",
                                      "INC", "NOP", "RTS", "ADC", "AND", "CMP", "DEC"};
  // Words that are no mnemonic of three letters, most of them errors.
  static const char *const others[] = {"DC", "ANOP", "XYZ", "LD", "LDAX", "ORG"};
  static const char *const operands[] = {"",        "A",       "A,X",     "AB",
                                         "#$10",    "#10",     "#-1",     "#ZP",
                                         "#<LABEL", "#>LABEL", "#'a'",    "#\"",
                                         "#",       "ZP",      "ZP,X",    "ZP,Y",
                                         "LABEL",   "LABEL,X", "LABEL,Y", "PTR+1",
                                         "PTR-1,X", "A1",      "A1,Y",    "NEG",
                                         "ADDR",    "ADDR,X",  "LATER+2", "$20",
                                         "$20,X",   "$1234,Y", "255",     "256,X",
                                         "$FF,Y",   "1,",      "ZP,",     "ZP,Z",
                                         "ZP, X",   "(ZP),Y",  "(ZP,X)",  "(LABEL)",
                                         "(ZP)",    "*",       ";",       "ZP,X,Y",
                                         "12X",     "LABEL/0", "$",       "A1*2",
                                         "<LABEL",  ">LABEL",  "LOOP1",   "VERYLONGNAME12345"};
  static const char *const tails[] = {"", " ", "  ", " ;", " ; note", " ;,Q", " ,X ;", "; x,q"};
  // Labels: new ones, one defined before, the longest, one too long, odd
  // ones, and global definitions.
  static const char *const labels[] = {"LOOP", "L2", "ZP", "LABEL123456", "LABEL1234567",
                                       "*",    "1A", "X",  "G1 GEQU $10", "G2 ORG $C000"};
  std::string line;
  if (random() % 6 == 0) {
    line = labels[random() % std::size(labels)];
  } else if (random() % 5 == 0) {
    line = std::to_string(random() % 1000);
    line.insert(line.begin(), 'L');
  }
  line += std::string(1 + random() % 12, ' ');
  line += random() % 16 != 0 ? words[random() % std::size(words)]
                             : others[random() % std::size(others)];
  line += std::string(random() % 16 == 0 ? 0 : 1 + random() % 3, ' ');
  line += operands[random() % std::size(operands)];
  line += tails[random() % std::size(tails)];
  if (random() % 8 == 0)
    line.resize(random() % 81, ' ');
  return line;
}

// The normal form as the reader leaves it: " ;" appended, upper case up to
// the first quote, 80 characters at most.
std::string as_read(const std::string &line) {
  std::string text = (line.substr(0, 80) + " ;").substr(0, 80);
  for (char &c : text) {
    if (c == '\'' || c == '"')
      break;
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 32);
  }
  return text;
}

template <int N> std::string stored(const ShortString<N> &s) {
  return std::string(s.data(), N) + "/" + std::to_string(s.length());
}

// What a statement leaves behind, for comparing.
std::string outcome(const AssemblerState &st, int status) {
  std::string o = "status " + std::to_string(status) + "\ncur '" + std::string(st.cur_line.view()) +
                  "'\ninstruction " + stored(st.instruction) + "\nlabel " + stored(st.label_name) +
                  "\npending " + stored(st.pending_label) + "\nlist '" +
                  std::string(st.list_line.view()) + "'\n";
  o += "operator " + std::to_string(st.operator_.value()) + " opcode " + std::to_string(st.opcode) +
       " mode " + std::to_string(st.addr_mode.value()) + " address " +
       std::to_string(st.address.value()) + " loc " + std::to_string(st.object_loc.value()) +
       " fixups " + std::to_string(st.local_replace_count.value()) + " locals " +
       std::to_string(st.local_count.value()) + " globals " +
       std::to_string(st.global_count.value()) + "\n";
  for (Int16 i = 1; i < st.local_count; ++i)
    o += stored(st.local_symbols[i].name) + "=" +
         std::to_string(st.local_symbols[i].value.value()) + " ";
  for (int i = 0; i < 8; ++i)
    o += std::to_string(st.object_code[static_cast<std::size_t>(i)]) + " ";
  for (Int16 i = 1; i < st.local_replace_count; ++i) {
    const ReplaceEntry &e = st.local_replaces[i];
    o += "\nfixup " + std::to_string(e.object_index.value()) + " " + stored(e.name) + " " +
         std::to_string(e.addr_mode.value()) + " " + std::to_string(e.line.value());
  }
  return o;
}

TEST(CommonStatement, AssemblesAsTheStepsOneByOne) {
  std::mt19937 random(2026);
  int taken = 0;
  for (int round = 0; round < 1500; ++round) {
    Assembler common, steps;
    // A run ends at its first error; the errors are rare, so that a run
    // assembles many statements before it.
    for (int statement = 0; statement < 40; ++statement) {
      std::string line = as_read(random_statement(random));
      while (random() % 8 != 0 &&
             (line.find("ZP,Z") != line.npos || line.find(", X") != line.npos ||
              line.find("*") != line.npos || line.find("1,") != line.npos ||
              line.find("/0") != line.npos || line.find("ZP, ") != line.npos))
        line = as_read(random_statement(random));
      for (Assembler *a : {&common, &steps}) {
        a->f.st.cur_line = line;
        a->f.st.list_line.clear();
        ++a->f.st.line_number;
      }
      const std::string before = outcome(common.f.st, -1);
      bool was_common = false;
      bool unchanged = true;
      const int common_status = common.f.run_end_status([&] {
        // pass one's own way: the common path, the
        // comment path, the steps, where a labelled line's instruction
        // takes the common path after the label. A path that leaves a line
        // leaves the state as it was.
        was_common = assemble_common_statement(common.f.st);
        if (!was_common) {
          unchanged = outcome(common.f.st, -1) == before;
          if (!pass_comment_line(common.f.st)) {
            unchanged = unchanged && outcome(common.f.st, -1) == before;
            assemble_statement(common.f.st);
          }
        }
      });
      ASSERT_TRUE(unchanged) << "'" << line << "' was left, but changed the state";
      taken += was_common;
      const int steps_status = steps.f.run_end_status([&] { assemble_by_steps(steps.f.st); });
      ASSERT_EQ(outcome(common.f.st, common_status), outcome(steps.f.st, steps_status))
          << "'" << line << "'";
      if (steps_status != -1)
        break;
    }
  }
  // The common path took most statements.
  EXPECT_GT(taken, 3000);
}

} // namespace
} // namespace chain65
