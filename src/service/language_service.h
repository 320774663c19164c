// The language service behind the editor protocol: the open buffers, the
// chains of APPENDed files they belong to, and what an in-process run of
// the assembler over each chain tells (diagnostics, symbols, each line's
// address and bytes). Files are named by absolute paths; positions count
// lines from 0 and characters from 0, one per byte of the source. No file
// is ever written: the buffers take the place of the files on disk, and the
// run's outputs stay in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/source_lines.h"
#include "state/run_record.h"

namespace chain65::service {

struct Position {
  int line = 0;
  int character = 0;
  bool operator==(const Position &) const = default;
};
struct Range {
  Position start;
  Position end;
  bool operator==(const Range &) const = default;
};
struct Location {
  std::string path;
  Range range;
  bool operator==(const Location &) const = default;
};

enum class Severity { error = 1, warning = 2, information = 3 };

struct Diagnostic {
  Range range;
  Severity severity;
  std::string message;
};

// The diagnostics of one file of a chain (none: its earlier ones are gone).
struct FileDiagnostics {
  std::string path;
  std::vector<Diagnostic> diagnostics;
};

struct SymbolInfo {
  std::string name;
  std::uint16_t value;
  bool global;
  Location location; // the label where it is defined
};

// The kinds of semantic tokens, as the server's legend lists them: the
// core's token kinds (line_tokens), an unknown operation word left out and
// the text past the 80 characters kept taken as a comment.
enum class TokenType { label, mnemonic, directive, number, string, comment, symbol, sign };

struct SemanticToken {
  int line;
  int start;
  int length;
  TokenType type;
};

struct TextEdit {
  Range range;
  std::string text;
};

struct FileEdit {
  std::string path;
  TextEdit edit;
};

enum class CompletionKind { mnemonic, directive, label };
struct Completion {
  std::string label;
  CompletionKind kind;
  std::string detail;
};

class LanguageService {
public:
  // `program_directory` is the server's own, ending in a separator, where
  // the installed optable.dat is looked for; "" for none.
  explicit LanguageService(std::string program_directory);
  ~LanguageService();

  // The buffers: opened, changed (the whole text) and closed. A closed
  // file is read from disk again.
  void open(const std::string &path, std::string text);
  void change(const std::string &path, std::string text);
  void close(const std::string &path);
  bool is_open(const std::string &path) const;
  // The open buffers' paths.
  std::vector<std::string> open_paths() const;

  // The main file of the chain `path` belongs to: the file of its folder
  // that no other file there APPENDs, reached by following APPENDs back.
  // Files on disk are read again once a buffer has changed.
  std::string main_file(const std::string &path);

  // The diagnostics of the run of the chain that holds `path`, for every
  // file of the chain and for `path` itself.
  std::vector<FileDiagnostics> diagnostics(const std::string &path);

  std::optional<Location> definition(const std::string &path, Position at);
  std::vector<Location> references(const std::string &path, Position at, bool with_definition);
  // Markdown text; nullopt when there is nothing to say.
  std::optional<std::string> hover(const std::string &path, Position at);
  std::vector<SymbolInfo> document_symbols(const std::string &path);
  // The symbols of every open chain whose name holds `query`, in any case.
  std::vector<SymbolInfo> workspace_symbols(const std::string &query);
  std::vector<SemanticToken> semantic_tokens(const std::string &path);
  std::vector<Completion> completion(const std::string &path, Position at);
  // The edits that align the statements' fields to columns 1, 10 and 15
  // where that cannot change what they read (align_line), up to the END
  // the assembler stops at.
  std::vector<TextEdit> formatting(const std::string &path);
  // The edits that rename the symbol at `at` wherever it is meant, or the
  // reason there are none in `refusal`.
  std::vector<FileEdit> rename(const std::string &path, Position at, const std::string &new_name,
                               std::string &refusal);

  // The text of a file: its buffer, else the disk's; "" when unreadable.
  std::string text_of(const std::string &path) const;

private:
  struct Analysis;
  // The run of the chain whose main file is `main`, made again once a
  // buffer changed.
  const Analysis &analysis(const std::string &main);
  const Analysis &analysis_of(const std::string &path) { return analysis(main_file(path)); }
  const Vocabulary &vocabulary(const std::string &directory);
  // The symbol a name at `line` (from 1) of source `source` stands for; -1 none.
  int resolve(const Analysis &a, int source, std::uint32_t line, const std::string &name) const;
  // The symbol the name at `at` names, or -1; its use in `use`.
  int symbol_at(const Analysis &a, const std::string &path, Position at, NameUse &use);
  std::vector<Location> uses_of(const Analysis &a, int symbol, bool with_definition);

  std::string program_directory_;
  std::map<std::string, std::string> buffers_;
  std::map<std::string, std::unique_ptr<Analysis>> analyses_;
  std::map<std::string, Vocabulary> vocabularies_;
  // The main file of each path, as found at a generation.
  std::map<std::string, std::pair<unsigned, std::string>> mains_;
  unsigned generation_ = 0;
};

} // namespace chain65::service
