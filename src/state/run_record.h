// What a run leaves for a program that runs the assembler in-process to
// look at afterwards (an editor's language server): its located diagnostics,
// every symbol defined and where, and where each statement stands and which
// object bytes it placed. A run fills it only when given one; plain data,
// written as the run goes and completed when it ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chain65 {

struct RunRecord {
  // A diagnostic as -W writes it: source (an index into `sources`, -1 for
  // none), line (from 1) and column (from 1) where it stands.
  struct Diagnostic {
    int source;
    std::uint32_t line;
    int column;
    std::string severity; // "error", "warning" or "note"
    std::string text;     // with its " [-Wname]" for a warning or note
  };
  // A symbol as it was entered: a local label of its file, or a global.
  struct Symbol {
    std::string name;
    std::uint16_t value;
    bool global;
    int source;
    std::uint32_t line;
  };
  // A source line: the address it began at and the object bytes
  // [object_start, object_end) it placed (ORG's fill included).
  struct Statement {
    int source;
    std::uint32_t line;
    std::uint16_t address;
    int object_start;
    int object_end;
    bool instruction = false; // an instruction's, not data or an ORG's fill
    bool fill = false;        // an ORG's fill between two origins
  };
  // The source files read, in order, by the names they were opened by;
  // kept as the run reads them.
  std::vector<std::string> sources;
  std::vector<Diagnostic> diagnostics;
  std::vector<Symbol> symbols;
  std::vector<Statement> statements;
  // The object image as it stood when the run ended, fix-ups settled
  // that were settled by then.
  std::string image;
  int pass_one_end = -1; // object_loc at the end of pass one, once reached
};

} // namespace chain65
