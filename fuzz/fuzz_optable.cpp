// libFuzzer target: the input is optable.dat; a fixed source that uses every
// addressing mode, global and local symbols, forward references, branches
// both ways, DC and APPEND is assembled with the command line PROG.
//
// Checked after each run, beyond the sanitizers: the sources are untouched
// and a normal run's summary gives the size of the object file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_common.h"
#include "run/run.h"

using namespace chain65_fuzz;

namespace {

// That is 131072 bytes for one run. Past it BudgetConsole throws, and the run counts as bounded,
// not as finished.
constexpr std::size_t console_budget = 128 * 1024;

// Together with b_source this uses each of the 56 documented 6502 mnemonics at least once (RTS
// stands only there), so damage to any of their table entries can come to light. TEXT, DONE, LATER
// and SUB are used before they are defined, while BNE LOOP goes backward. APPEND must stay the
// last line and name the file that LLVMFuzzerTestOneInput writes as B.ASM, because SUB and the END
// line are in it.
constexpr std::string_view prog_source = "; the fixed source of the optable fuzzer\r\n"
                                         "PTR      GEQU $FB\r\n"
                                         "VEC      GEQU $0300\r\n"
                                         "OUT      GEQU $FFD2\r\n"
                                         "PROG     ORG  $C000\r\n"
                                         "MAIN     START\r\n"
                                         "         SEI\r\n"
                                         "         CLD\r\n"
                                         "         LDX  #$FF\r\n"
                                         "         TXS\r\n"
                                         "         LDA  #<TEXT\r\n"
                                         "         STA  PTR\r\n"
                                         "         LDA  #>TEXT\r\n"
                                         "         STA  PTR+1\r\n"
                                         "         LDY  #0\r\n"
                                         "LOOP     LDA  (PTR),Y\r\n"
                                         "         BEQ  DONE\r\n"
                                         "         JSR  OUT\r\n"
                                         "         INY\r\n"
                                         "         BNE  LOOP\r\n"
                                         "DONE     LDA  $10,X\r\n"
                                         "         STA  $1234,X\r\n"
                                         "         LDA  $1234,Y\r\n"
                                         "         LDA  (PTR,X)\r\n"
                                         "         ASL  A\r\n"
                                         "         ROL  $10\r\n"
                                         "         LSR  $1234\r\n"
                                         "         ROR  $10,X\r\n"
                                         "         INC  $10\r\n"
                                         "         DEC  $1234,X\r\n"
                                         "         BIT  $10\r\n"
                                         "         CPX  #1\r\n"
                                         "         CPY  $10\r\n"
                                         "         CMP  #'A'\r\n"
                                         "         ADC  #1\r\n"
                                         "         SBC  $10\r\n"
                                         "         AND  #$0F\r\n"
                                         "         ORA  $1234\r\n"
                                         "         EOR  #$FF\r\n"
                                         "         LDX  $10,Y\r\n"
                                         "         STX  $10\r\n"
                                         "         STY  $10,X\r\n"
                                         "         LDY  $1234,X\r\n"
                                         "         TAX\r\n"
                                         "         TAY\r\n"
                                         "         TSX\r\n"
                                         "         TXA\r\n"
                                         "         TYA\r\n"
                                         "         DEX\r\n"
                                         "         DEY\r\n"
                                         "         INX\r\n"
                                         "         PHA\r\n"
                                         "         PLA\r\n"
                                         "         PHP\r\n"
                                         "         PLP\r\n"
                                         "         CLC\r\n"
                                         "         SEC\r\n"
                                         "         CLV\r\n"
                                         "         CLI\r\n"
                                         "         SED\r\n"
                                         "         NOP\r\n"
                                         "         BCC  LATER\r\n"
                                         "         BCS  LATER\r\n"
                                         "         BMI  LATER\r\n"
                                         "         BPL  LATER\r\n"
                                         "         BVC  LATER\r\n"
                                         "         BVS  LATER\r\n"
                                         "LATER    JMP  (VEC)\r\n"
                                         "         JSR  SUB\r\n"
                                         "         BRK\r\n"
                                         "         RTI\r\n"
                                         "TEXT     DC   C'HI',H'00'\r\n"
                                         "         DC   A'MAIN',A'SUB'\r\n"
                                         "         APPEND B.ASM\r\n";

// JMP MAIN refers back into PROG.asm as JSR SUB and A'SUB' there refer to this file, so symbols
// have to resolve across the two files in both directions.
constexpr std::string_view b_source = "SUB      ENTRY\r\n"
                                      "         LDA  #1\r\n"
                                      "         JMP  MAIN\r\n"
                                      "         RTS\r\n"
                                      "         END\r\n";

} // namespace

// Every input is run, the empty one included, since an empty table is a case worth testing as
// well. The order matters: clear, write the three inputs, count descriptors, run, then check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string_view table(reinterpret_cast<const char *>(data), size);
  // Removes the object and listing files of the previous input; otherwise check_summary() could
  // read an old PROG.obj and pass or fail for the wrong reason.
  clear_scratch_directory();
  write_file("optable.dat", table);
  write_file("PROG.asm", prog_source);
  write_file("B.ASM", b_source);

  // The console has no input text: the base name comes from the parameter, not from a dialogue. It
  // is declared before the request, which holds only a pointer to it, and it outlives the run so
  // that its output can be checked.
  BudgetConsole console({}, console_budget);
  chain65::RunRequest request;
  request.parameters = {"PROG"};
  request.console = &console;
  request.directory = scratch_directory();
  // Taken after the input files are written and closed, so a difference later can come only from
  // the run.
  const int open_before = count_open_files();
  // Stays -1 when the exception cuts the run short, as no status is returned then.
  int status = -1;
  bool bounded = false;
  try {
    status = chain65::run_assembler(request);
  } catch (const ConsoleBudgetExceeded &) {
    // Not a failure in itself: the checks on descriptors and input files below still hold for a
    // run that was cut short.
    bounded = true;
  }

  // Shown before the first check, because a failed check aborts and the output of a replayed input
  // would be lost.
  show_run(status, bounded, console.output());
  if (count_open_files() != open_before)
    property_failed("a run closes every file that it opened", console.output());

  // Reused for the three files; read_file() empties it each time. A file that can no longer be
  // read counts as changed, so deleting an input is caught as well.
  std::string now;
  if (!read_file("PROG.asm", now) || now != prog_source)
    property_failed("the source file PROG.asm is untouched", console.output());
  if (!read_file("B.ASM", now) || now != b_source)
    property_failed("the appended file B.ASM is untouched", console.output());
  // Compared over the whole length with the fuzzer's own bytes, so zero bytes in the table count
  // like any others.
  if (!read_file("optable.dat", now) || now != table)
    property_failed("optable.dat is untouched", console.output());
  // A bounded run stopped in the middle of its output and cannot be expected to end with the
  // summary line.
  if (!bounded)
    check_summary(status, console.output(), "PROG.obj");
  // Zero lets libFuzzer keep the input in its corpus; -1 would reject it.
  return 0;
}
