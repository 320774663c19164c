// The whole state of one assembler run. Every procedure of the assembler
// takes it explicitly; nothing lives in globals, so a run can be executed
// in-process and several runs can follow one another.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_table.h"
#include "base/int16.h"
#include "base/scan_string.h"
#include "base/short_string.h"
#include "host/host.h"
#include "host/text_file.h"
#include "state/cleared_pages.h"
#include "state/opcode_index.h"
#include "state/run_record.h"
#include "state/symbol_index.h"

namespace chain65 {

struct SymbolEntry {
  ShortString<12> name;
  Int16 value;
};

// One fix-up: where the bytes lie, which reference fills them and how.
struct ReplaceEntry {
  Int16 object_index;
  ShortString<12> name;
  Int16 addr_mode;
  Int16 line;
  // For located diagnostics: the source file of the reference (an index
  // into sources) and, under -W, its lines_read, the column of its operand
  // and whether its instruction has a zero-page form of the absolute mode
  // it took.
  Int16 source;
  std::uint32_t read_line = 0;
  Int16 column;
  bool zero_page_form = false;
};

// A source file read in the run: its name as opened, and lines_read before
// its first line, so that lines_read - first_line is a line's number within
// its own file; and where it lives, so that no side file replaces it.
struct SourceRecord {
  std::string name;
  std::uint32_t first_line;
  FileId id;
};

struct OpcodeEntry {
  ShortString<3> mnemonic;
  Int16 code;
};

struct AssemblerState;

// The checks that -W switches on, each a function of the layer whose rule it
// checks. A run without -W has none, so each place that could warn costs it
// one test, and no check's code grows the statement pipeline.
struct WarningChecks {
  // A source line was read into temp_line and cur_line; `cut` when it was
  // longer than the 80 characters kept.
  void (*line)(AssemblerState &st, bool cut);
  // cur_line, past any label, is taken as a comment line.
  void (*comment_line)(AssemblerState &st);
  // The instruction's opcode is formed, its bytes not yet placed.
  void (*instruction)(AssemblerState &st);
  // A branch target that waits for the end of the file, in pending_label.
  void (*branch_target)(AssemblerState &st);
  // The number text `text` of an operand or reference is invalid: it counts as 0.
  void (*invalid_number)(AssemblerState &st, std::string_view text);
  // label_name is about to become a local label.
  void (*local_label)(AssemblerState &st);
  // `rest` of cur_line follows the closing quote of a DC item.
  void (*after_dc_item)(AssemblerState &st, std::string_view rest);
  // A fix-up record of the current file was made for the instruction in hand.
  void (*fixup_recorded)(AssemblerState &st, ReplaceEntry &entry);
  // The fix-up being settled (settling) got `value`.
  void (*fixup_settled)(AssemblerState &st, Int16 value);
  // A reference divides by zero (or -32768 by -1); the run ends after this.
  void (*division_failed)(AssemblerState &st, bool by_zero);
};

inline constexpr int object_capacity = 22272;
inline constexpr Int16 unresolved_marker = 32767;

// The large tables of a run, in pages that start cleared (ClearedPages): all
// but a few kilobytes of them stay untouched in a small run.
struct RunTables {
  std::array<std::uint8_t, object_capacity> object_code;
  FixedTable<SymbolEntry, 1000> global_symbols;
  FixedTable<SymbolEntry, 200> local_symbols;
  SymbolIndex<2048, 1000> global_index;
  SymbolIndex<512, 200> local_index;
  FixedTable<ReplaceEntry, 400> local_replaces;
  FixedTable<ReplaceEntry, 800> forward_replaces;
  FixedTable<std::uint32_t, 200> local_lines;
};

struct AssemblerState {
  // The console is open for writing from the start: messages go there.
  explicit AssemblerState(Host &h) : host(h) { console.mode = FileMode::writing; }

  Host &host;

  // Statement being assembled.
  ScanString<80> cur_line; // taken apart from its front
  ShortString<80> temp_line;
  ShortString<80> list_line;
  Int16 line_number;
  // The lines read in the run, counted as line_number is but without its
  // wrap at 65536, for the line numbers of located diagnostics.
  std::uint32_t lines_read = 0;
  // The number text last put in front of a listing line, and its number:
  // the next line's text is then one decimal increment away.
  std::array<char, 6> listed_number_text{};
  Int16 listed_number;
  ShortString<40> instruction;
  ShortString<40> label_name;
  ShortString<12> pending_label;
  Int16 operator_;        // the operand's value ("operator" is a C++ keyword)
  // The index register a direct or indirect operand named: 'X', 'Y' or 0;
  // set by the parser for those modes alone, which are all that ask for it.
  char operand_index = 0;
  std::uint8_t opcode = 0;
  Int16 addr_mode;
  Int16 fixup_value;

  ClearedPages<RunTables> tables;

  // Object image and location.
  std::array<std::uint8_t, object_capacity> &object_code = tables->object_code;
  Int16 object_loc;
  Int16 object_end;
  Int16 address;
  Int16 start_address;
  // The 6502 address of object byte 0: start_address when the first ORG came
  // before any byte was placed, else 0. Branches are measured from it.
  Int16 object_origin;

  // Symbol tables.
  FixedTable<SymbolEntry, 1000> &global_symbols = tables->global_symbols;
  Int16 global_count;
  FixedTable<SymbolEntry, 200> &local_symbols = tables->local_symbols;
  Int16 local_count;
  SymbolIndex<2048, 1000> &global_index = tables->global_index;
  SymbolIndex<512, 200> &local_index = tables->local_index;

  // Fix-up tables.
  FixedTable<ReplaceEntry, 400> &local_replaces = tables->local_replaces;
  Int16 local_replace_count;
  FixedTable<ReplaceEntry, 800> &forward_replaces = tables->forward_replaces;
  Int16 forward_replace_count;

  FixedTable<OpcodeEntry, 56> opcode_table;
  // Base code of each mnemonic as find_opcode's search would find it.
  OpcodeIndex opcode_index;

  // Files: file_names[1] source, [2] object, [3] listing.
  std::array<ShortString<12>, 4> file_names;
  TextFile source_file;
  ByteFile object_file;
  TextFile list_file;
  TextFile console; // bound to the empty name: standard input and output

  // Switches.
  bool list_flag = false;
  bool symbol_flag = false;
  bool print_flag = false;

  // What the command line switches on beyond the assembly itself.
  bool warnings = false;                 // located diagnostics on standard error
  const WarningChecks *checks = nullptr; // the checks of -W, or none
  std::string opcode_file_name;          // the optable.dat that was read
  FileId opcode_file_id;                 // and where it lives, so no output replaces it

  // Where statements stand, for located diagnostics and the make rule: every
  // source file read, in order, and the index of the current one; the fix-up
  // record being settled, whose reference a diagnostic then names; the
  // warnings given so far.
  std::vector<SourceRecord> sources;
  Int16 source_index;
  const ReplaceEntry *settling = nullptr;
  int warning_count = 0;
  // With -W: the lines_read of each local label of the current file.
  FixedTable<std::uint32_t, 200> &local_lines = tables->local_lines;
  // With --labels: the local symbols of every file that has ended, in order.
  bool keep_local_symbols = false;
  std::vector<SymbolEntry> kept_local_symbols;
  // For a program that runs the assembler in-process: what the run records
  // for it, or none.
  RunRecord *record = nullptr;
};

// Completes the run's record (st.record, not null) when the run has ended:
// the names of its sources, where each statement's bytes end, the image.
inline void complete_record(const AssemblerState &st) {
  RunRecord &record = *st.record;
  for (const SourceRecord &source : st.sources)
    record.sources.push_back(source.name);
  // A statement ends where the next began; the last one where pass one
  // ended, or, in a run that ended in it, where the run stood.
  const int end = record.pass_one_end >= 0 ? record.pass_one_end : st.object_loc.value();
  for (std::size_t i = 0; i < record.statements.size(); ++i)
    record.statements[i].object_end =
        i + 1 < record.statements.size() ? record.statements[i + 1].object_start : end;
  int image_end = end;
  for (const RunRecord::Statement &s : record.statements)
    image_end = s.object_end > image_end ? s.object_end : image_end;
  if (image_end < 0)
    image_end = 0;
  if (image_end > object_capacity)
    image_end = object_capacity;
  record.image.assign(reinterpret_cast<const char *>(st.object_code.data()),
                      static_cast<std::size_t>(image_end));
}

} // namespace chain65
