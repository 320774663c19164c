/*
 * Answers an editor's questions about assembler sources by running the assembler in memory over
 * the open buffers and reading the record that the run leaves. main_file climbs the APPEND chain
 * to the file a run must start from, analysis runs it and caches the result, and the queries for
 * symbols, hover texts and diagnostics look things up there; tokens and formatting need only the
 * text. Opening, changing or closing a buffer raises generation_, which makes earlier analyses and
 * main-file answers stale. Editor positions count lines from 0 and the record counts them from 1,
 * so each crossing between the two adds or subtracts one.
 */
#include "service/language_service.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "base/field_alignment.h"
#include "directives/line_tokens.h"
#include "encoding/instruction_set.h"
#include "host/console.h"
#include "host/host.h"
#include "isa/instruction_table.h"
#include "run/run.h"

namespace chain65::service {

namespace fs = std::filesystem;

namespace {

// The largest file read from disk: far beyond any source the assembler reads.
constexpr std::uintmax_t largest_file = 16u << 20;

// Changes ASCII letters only and does not depend on the locale; other bytes pass through as they
// are.
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper_text(std::string_view text) {
  std::string s(text);
  std::transform(s.begin(), s.end(), s.begin(), upper);
  return s;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upper(x) == upper(y); });
}

// The last slash of either kind ends the directory: "src/a.asm" gives "src", "/a.asm" keeps "/"
// and a bare name gives ".".
std::string directory_of(const std::string &path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string base_of(const std::string &path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path the host joins for `name` in the run's directory.
std::string joined(const std::string &directory, std::string_view name) {
  std::string path = directory;
  if (path.empty() || (path.back() != '/' && path.back() != '\\'))
    path += '/';
  return path.append(name);
}

// True when `line` holds the letters END in any case.
bool holds_end(std::string_view line) {
  // Written as i + 3 <= size because size - 3 would wrap round to a huge number on a line shorter
  // than three characters.
  for (std::size_t i = 0; i + 3 <= line.size(); ++i)
    if (upper(line[i]) == 'E' && upper(line[i + 1]) == 'N' && upper(line[i + 2]) == 'D')
      return true;
  return false;
}

bool is_asm_name(std::string_view name) {
  return name.size() > 4 && equal_ignoring_case(name.substr(name.size() - 4), ".asm");
}

// Fills the digits from the right, the lowest four bits at index 4, and leaves the dollar sign at
// index 0: 0x1A2B first sets B, then 2, A and 1. Bits above the sixteenth are dropped.
std::string hex4(unsigned v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s = "$0000";
  for (int i = 0; i < 4; ++i)
    s[static_cast<std::size_t>(4 - i)] = digits[(v >> (4 * i)) & 15];
  return s;
}

std::string hex2(unsigned char v) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[v >> 4], digits[v & 15]};
}

// "N cycles", with what a branch taken or a page crossed adds.
std::string cycles_text(const OpcodeInfo &info) {
  std::string text = std::to_string(info.cycles) + " cycles";
  if (info.mode == CpuMode::relative)
    text += " (+1 taken, +2 to another page)";
  return text;
}

// The end of the word (up to a blank) that starts at `column` of `line`.
int word_end(std::string_view line, std::size_t column) {
  // A column at or past the end gives the line's length, so the range made from it is empty. A
  // column that stands on a blank gives a range of one character, since the search would otherwise
  // end where it began.
  if (column >= line.size())
    return static_cast<int>(line.size());
  std::size_t end = line.find(' ', column);
  if (end == column)
    end = column + 1;
  return static_cast<int>(end == std::string_view::npos ? line.size() : end);
}

// A console that keeps what a run writes to standard error and drops the rest.
class QuietConsole final : public Console {
public:
  long read(char *, std::size_t) override { return 0; }
  // Reports success although the text is dropped, so the run does not see a failed write.
  bool write(const char *, std::size_t) override { return true; }
  void write_error(const char *buffer, std::size_t n) override { errors.append(buffer, n); }
  std::string errors;
};

} // namespace

// One run's result with the texts it read. The vectors paths, texts, lines and statement_at share
// one index, the source number of the record. The views in lines point into texts, so texts must
// not change once lines is filled; queries get the object as const.
struct LanguageService::Analysis {
  // The value of generation_ when the run was made; a different value now means that a buffer has
  // changed since.
  unsigned generation = 0;
  std::string main;
  std::string directory;
  int status = 0;
  RunRecord record;
  std::vector<std::string> paths; // per source of the record
  std::vector<std::string> texts; // what the run read of each
  std::vector<std::vector<std::string_view>> lines;
  std::vector<std::map<std::uint32_t, int>> statement_at; // line (from 1) -> statement
  std::vector<std::string> unlocated;                     // the run's messages that name no line

  // Gives the first source with exactly this path, or -1 when the run did not read the file.
  // Callers must test for -1 before they index with the result.
  int source_of(const std::string &path) const {
    for (std::size_t i = 0; i < paths.size(); ++i)
      if (paths[i] == path)
        return static_cast<int>(i);
    return -1;
  }
  // Takes the line from 0 and gives an empty view outside the text, so callers need not check the
  // line. The source is not checked and must be a valid index.
  std::string_view line(int source, int line) const {
    const auto &ls = lines[static_cast<std::size_t>(source)];
    return line >= 0 && static_cast<std::size_t>(line) < ls.size()
               ? ls[static_cast<std::size_t>(line)]
               : std::string_view();
  }
};

LanguageService::LanguageService(std::string program_directory)
    : program_directory_(std::move(program_directory)) {}

// Defined here, where Analysis is a complete type, because destroying a unique_ptr to it needs
// that.
LanguageService::~LanguageService() = default;

// Replaces the whole text of the buffer. The generation must rise with each new text, or analysis
// would go on returning the run over the old one.
void LanguageService::open(const std::string &path, std::string text) {
  buffers_[path] = std::move(text);
  ++generation_;
}

void LanguageService::change(const std::string &path, std::string text) {
  open(path, std::move(text));
}

void LanguageService::close(const std::string &path) {
  buffers_.erase(path);
  // Raised before main_file is called below, so that the chains are worked out again without the
  // closed buffer instead of coming from the cache.
  ++generation_;
  // Only the chains of open buffers are kept.
  std::set<std::string> mains;
  for (const auto &[open_path, text] : buffers_)
    mains.insert(main_file(open_path));
  // Destroys the analyses of chains that no longer have an open buffer, and with them any
  // reference still held to one.
  std::erase_if(analyses_, [&](const auto &entry) { return mains.count(entry.first) == 0; });
  // A filled vocabulary is otherwise kept as it is, so closing the last buffer is what makes the
  // next use read the opcode table again.
  if (buffers_.empty())
    vocabularies_.clear();
}

bool LanguageService::is_open(const std::string &path) const {
  return buffers_.count(path) != 0;
}

std::vector<std::string> LanguageService::open_paths() const {
  std::vector<std::string> paths;
  for (const auto &[path, text] : buffers_)
    paths.push_back(path);
  return paths;
}

// An open buffer wins over the file on disk. A missing, irregular or oversized file gives an empty
// text, which callers cannot tell from an empty file.
std::string LanguageService::text_of(const std::string &path) const {
  if (const auto b = buffers_.find(path); b != buffers_.end())
    return b->second;
  // Only a regular file of a size an editor opens: a device may never end.
  std::error_code error;
  // The size is asked for only when the file is regular. If that fails, file_size returns the
  // largest value of its type, so the comparison turns the file down too.
  if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > largest_file || error)
    return {};
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// The files of a folder, by name.
std::vector<std::string> entries_of(const std::string &directory) {
  std::vector<std::string> names;
  std::error_code error;
  // The overloads with an error_code do not throw: a missing or unreadable folder gives an empty
  // list, and a failure on the way keeps the names read so far.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  return names;
}

// The file a run in `directory` opens for `name`: the buffer or file of
// that path, else the one that differs only in the letter case of its last
// part.
std::string find_file(const std::map<std::string, std::string> &buffers,
                      const std::string &directory, std::string_view name) {
  const std::string path = joined(directory, name);
  std::error_code error;
  if (buffers.count(path) != 0 || fs::exists(path, error))
    return path;
  const std::string dir = directory_of(path);
  const std::string base = base_of(path);
  // A set, so that a file which is both open and on disk counts once. Only a single candidate is
  // accepted; if "Lib.asm" and "LIB.asm" both match "lib.asm", the path is returned as it was
  // asked for, existing or not.
  std::set<std::string> found;
  for (const auto &[open_path, text] : buffers)
    if (directory_of(open_path) == dir && equal_ignoring_case(base_of(open_path), base))
      found.insert(open_path);
  for (const std::string &entry : entries_of(dir))
    if (equal_ignoring_case(entry, base))
      found.insert(joined(dir, entry));
  return found.size() == 1 ? *found.begin() : path;
}

} // namespace

// Finds who APPENDs whom among the .asm files of the folder, then climbs from the given path to a
// file with no parent left to visit. If A appends B and B appends C, asking for C goes to B and
// ends at A. The answer is stored with the generation, so an edit made on disk alone is not
// noticed until a buffer changes.
std::string LanguageService::main_file(const std::string &path) {
  if (const auto known = mains_.find(path);
      known != mains_.end() && known->second.first == generation_)
    return known->second.second;
  // The bound grows with the number of open buffers: with two open, a lookup that finds more than
  // 24 stored answers clears them all.
  if (mains_.size() > 4 * buffers_.size() + 16)
    mains_.clear(); // kept for what is open, not for every path ever asked
  const std::string dir = directory_of(path);
  // Sorted by path, which makes the order of the parents below, and so the choice among several,
  // independent of the order in which the folder lists its entries.
  std::set<std::string> files;
  for (const std::string &entry : entries_of(dir))
    if (is_asm_name(entry))
      files.insert(joined(dir, entry));
  for (const auto &[open_path, text] : buffers_)
    if (directory_of(open_path) == dir && is_asm_name(base_of(open_path)))
      files.insert(open_path);
  // Who APPENDs whom, among the files of the folder.
  std::map<std::string, std::vector<std::string>> appended_by;
  for (const std::string &file : files) {
    const std::string text = text_of(file);
    for (std::string_view line : split_lines(text)) {
      // Only a line that holds END (APPEND does) can stop or chain.
      if (!holds_end(line))
        continue;
      const LineParts p = line_parts(line);
      if (p.comment)
        continue;
      // Ends the scan of this file, so an APPEND that stands after END makes no link.
      if (p.word == "END")
        break;
      if (p.word != "APPEND")
        continue;
      // The offset of the operand comes from the raw line but is used in its normal form, so both
      // must agree in their columns up to there.
      const std::string normal = normal_form(line);
      std::size_t end = normal.find(' ', p.operand);
      end = end == std::string::npos ? normal.size() : end;
      // Skips an APPEND without a name. It also keeps substr within bounds, because end cannot
      // exceed the size of the normal form.
      if (end > p.operand)
        appended_by[find_file(buffers_, dir, normal.substr(p.operand, end - p.operand))].push_back(
            file);
    }
  }
  std::string main = path;
  // Stops the climb when files append each other. If A appends B and B appends A, asking for A
  // moves to B, finds that A was visited and ends with B as the main file.
  std::set<std::string> seen{main};
  for (;;) {
    const auto parents = appended_by.find(main);
    if (parents == appended_by.end())
      break;
    std::string next;
    // Of several parents the first one not yet visited is taken; the others are not followed.
    for (const std::string &parent : parents->second)
      if (seen.count(parent) == 0) {
        next = parent;
        break;
      }
    if (next.empty())
      break;
    main = next;
    seen.insert(main);
  }
  mains_[path] = {generation_, main};
  return main;
}

// Returns the cached run when no buffer has changed since, else runs the assembler again and
// gathers what the queries need. The reference holds until a later call replaces the analysis of
// the same main file or close drops it.
const LanguageService::Analysis &LanguageService::analysis(const std::string &main) {
  std::unique_ptr<Analysis> &slot = analyses_[main];
  if (slot && slot->generation == generation_)
    return *slot;
  auto a = std::make_unique<Analysis>();
  a->generation = generation_;
  a->main = main;
  a->directory = directory_of(main);
  MemoryFiles memory;
  memory.keep_outputs = true;
  // Gives the run each open buffer under its full path, so that unsaved text can stand in for the
  // file on disk.
  for (const auto &[path, text] : buffers_)
    memory.files.push_back({path, text});
  QuietConsole console;
  RunRequest request;
  // The main file is named without its folder, which the request carries in its directory field.
  request.parameters = {"-W", "--", base_of(main)};
  request.console = &console;
  request.directory = a->directory;
  request.program_directory = program_directory_;
  request.memory = &memory;
  request.record = &a->record;
  a->status = run_assembler(request);
  // The record names sources as the run knew them; find_file turns each name into the path that
  // buffers and editor requests use, so that source_of can compare them as plain strings.
  for (const std::string &name : a->record.sources)
    a->paths.push_back(find_file(buffers_, a->directory, name));
  for (const std::string &path : a->paths)
    a->texts.push_back(text_of(path));
  // Split only after all the texts are in place: a vector that grows moves its strings, and views
  // into a short string would then dangle.
  for (const std::string &text : a->texts)
    a->lines.push_back(split_lines(text));
  a->statement_at.resize(a->paths.size());
  // Indexes the statements by source and line. When several statements come from one line, the
  // last one in the record stays; a statement whose source is out of range is left out.
  for (std::size_t i = 0; i < a->record.statements.size(); ++i) {
    const RunRecord::Statement &s = a->record.statements[i];
    if (s.source >= 0 && static_cast<std::size_t>(s.source) < a->paths.size())
      a->statement_at[static_cast<std::size_t>(s.source)][s.line] = static_cast<int>(i);
  }
  // Takes the captured error text apart line by line and keeps those with the program's prefix.
  // The 9 is the length of that prefix with its blank and must change along with it. A last line
  // without a newline is still read, after which the rest is empty and the loop ends.
  for (std::string_view rest = console.errors; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (line.starts_with("chain65: "))
      a->unlocated.emplace_back(line.substr(9));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  // The old analysis stays in its slot until the new one is complete. This assignment destroys it,
  // so references into it end here.
  slot = std::move(a);
  return *slot;
}

// Filled once per folder and then reused, whatever the generation. A table that yielded no words
// is not treated as cached, so the next call tries again.
const Vocabulary &LanguageService::vocabulary(const std::string &directory) {
  Vocabulary &words = vocabularies_[directory];
  if (!words.mnemonics.empty())
    return words;
  // The opcode table a run in the folder reads: the folder's, else the installed one.
  std::string text;
  const std::string here = find_file(buffers_, directory, "optable.dat");
  std::error_code error;
  // The folder's own table comes before the installed ones. Those paths are built by plain
  // concatenation, so program_directory_ has to end with a separator. If no table is found the
  // text stays empty and no word counts as a mnemonic.
  if (buffers_.count(here) != 0 || fs::exists(here, error))
    text = text_of(here);
  else if (!program_directory_.empty())
    for (const std::string &p :
         {program_directory_ + "../share/chain65/optable.dat", program_directory_ + "optable.dat"})
      if (fs::exists(p, error)) {
        text = text_of(p);
        break;
      }
  // The first three characters of a line are the word, stored in upper case. A line that is
  // shorter, or that holds FF anywhere after the word, adds nothing.
  for (std::string_view line : split_lines(text))
    if (line.size() >= 3 && line.substr(3).find("FF") == std::string_view::npos)
      words.mnemonics.insert(upper_text(line.substr(0, 3)));
  words.mnemonic_list.assign(words.mnemonics.begin(), words.mnemonics.end());
  return words;
}

// Gives an entry to each source of the run and to the asked file, even when it has no messages, so
// that a caller can clear what it showed for that file before.
std::vector<FileDiagnostics> LanguageService::diagnostics(const std::string &path) {
  const Analysis &a = analysis_of(path);
  std::vector<FileDiagnostics> files;
  // Finds or adds the entry of a path. The reference it returns points into files and is good only
  // until the next entry is added, so it is used at once.
  auto file = [&](const std::string &p) -> std::vector<Diagnostic> & {
    for (FileDiagnostics &f : files)
      if (f.path == p)
        return f.diagnostics;
    files.push_back({p, {}});
    return files.back().diagnostics;
  };
  for (const std::string &p : a.paths)
    file(p);
  file(path);
  bool error_seen = false;
  for (const RunRecord::Diagnostic &d : a.record.diagnostics) {
    // A message whose source number is out of range is put on the first source, or on the main
    // file when the run recorded no sources at all.
    const int source = d.source >= 0 && static_cast<std::size_t>(d.source) < a.paths.size()
                           ? d.source
                           : (a.paths.empty() ? -1 : 0);
    const std::string &p = source >= 0 ? a.paths[static_cast<std::size_t>(source)] : a.main;
    const int line = static_cast<int>(d.line) - 1;
    const std::string_view text = source >= 0 ? a.line(source, line) : std::string_view();
    // Holds the column within the text. Column 5 of the line "ABC" becomes index 3, its end, and
    // word_end then gives an empty range there.
    const int column = std::min(d.column - 1, static_cast<int>(text.size()));
    const Severity severity = d.severity == "error"     ? Severity::error
                              : d.severity == "warning" ? Severity::warning
                                                        : Severity::information;
    error_seen = error_seen || severity == Severity::error;
    file(p).push_back({{{line < 0 ? 0 : line, column},
                        {line < 0 ? 0 : line, word_end(text, static_cast<std::size_t>(column))}},
                       severity,
                       d.text});
  }
  std::vector<std::string> messages = a.unlocated;
  // A run that failed without an error message of either kind would look like a success, so its
  // exit status is reported instead.
  if (messages.empty() && !error_seen && a.status != 0)
    messages.push_back("the run ended with exit status " + std::to_string(a.status));
  for (const std::string &m : messages)
    file(a.main).push_back({{{0, 0}, {0, 0}}, Severity::error, m});
  return files;
}

int LanguageService::resolve(const Analysis &a, int source, std::uint32_t line,
                             const std::string &name) const {
  int local = -1;
  int global_before = -1;
  int global_any = -1;
  const auto &symbols = a.record.symbols;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const RunRecord::Symbol &s = symbols[i];
    if (s.name != name)
      continue;
    if (!s.global && s.source == source && local < 0)
      local = static_cast<int>(i);
    if (s.global) {
      if (global_any < 0)
        global_any = static_cast<int>(i);
      // Earlier means a lower source number, or a lower line in the same source. Each match
      // overwrites the one before, so the last in record order is kept, whereas local and
      // global_any keep their first.
      if (s.source < source || (s.source == source && s.line < line))
        global_before = static_cast<int>(i);
    }
  }
  // Found at once: a local label defined before, else a global one; left
  // to the end of the file: the file's local label; else to the link step.
  if (local >= 0 && symbols[static_cast<std::size_t>(local)].line < line)
    return local;
  if (global_before >= 0)
    return global_before;
  return local >= 0 ? local : global_any;
}

// Gives the record index of the symbol under the cursor, or -1 when the file is not part of the
// run, no name stands there or the name is unknown. The name found is also left in use.
int LanguageService::symbol_at(const Analysis &a, const std::string &path, Position at,
                               NameUse &use) {
  const int source = a.source_of(path);
  if (source < 0)
    return -1;
  use = name_at(a.line(source, at.line), static_cast<std::size_t>(std::max(at.character, 0)),
                vocabulary(a.directory));
  if (use.length == 0)
    return -1;
  const std::uint32_t line = static_cast<std::uint32_t>(at.line + 1);
  if (use.definition) {
    // A definition is matched by its exact place. resolve would not do, because it prefers symbols
    // from lines strictly before this one and could return another symbol of the same name.
    for (std::size_t i = 0; i < a.record.symbols.size(); ++i) {
      const RunRecord::Symbol &s = a.record.symbols[i];
      if (s.source == source && s.line == line && s.name == use.name)
        return static_cast<int>(i);
    }
    return -1;
  }
  return resolve(a, source, line, use.name);
}

namespace {

// A label starts in the first column, so its range runs from 0 to the length of its name.
Location location_of(const std::vector<std::string> &paths, const RunRecord::Symbol &s) {
  return {paths[static_cast<std::size_t>(s.source)],
          {{static_cast<int>(s.line) - 1, 0},
           {static_cast<int>(s.line) - 1, static_cast<int>(s.name.size())}}};
}

} // namespace

std::optional<Location> LanguageService::definition(const std::string &path, Position at) {
  const Analysis &a = analysis_of(path);
  NameUse use;
  const int symbol = symbol_at(a, path, at, use);
  if (symbol < 0)
    return std::nullopt;
  return location_of(a.paths, a.record.symbols[static_cast<std::size_t>(symbol)]);
}

// Lists the places that mean this very symbol, not merely the same name: each reference goes
// through resolve again with its own line, so one that reaches another label of that name is left
// out.
std::vector<Location> LanguageService::uses_of(const Analysis &a, int symbol,
                                               bool with_definition) {
  const RunRecord::Symbol &target = a.record.symbols[static_cast<std::size_t>(symbol)];
  std::vector<Location> found;
  const Vocabulary &words = vocabulary(a.directory);
  for (std::size_t source = 0; source < a.paths.size(); ++source) {
    // A local label is known in its own file only.
    if (!target.global && static_cast<int>(source) != target.source)
      continue;
    // Visits only lines for which the run recorded a statement, so a name on any other line is not
    // reported.
    for (const auto &[line, statement] : a.statement_at[source]) {
      const std::string_view text = a.line(static_cast<int>(source), static_cast<int>(line) - 1);
      for (const NameUse &use : line_names(text, words)) {
        if (use.name != target.name)
          continue;
        const bool meant = use.definition
                               ? with_definition && static_cast<int>(source) == target.source &&
                                     line == target.line
                               : resolve(a, static_cast<int>(source), line, use.name) == symbol;
        if (meant)
          found.push_back(
              {a.paths[source],
               {{static_cast<int>(line) - 1, static_cast<int>(use.start)},
                {static_cast<int>(line) - 1, static_cast<int>(use.start + use.length)}}});
      }
    }
  }
  return found;
}

std::vector<Location> LanguageService::references(const std::string &path, Position at,
                                                  bool with_definition) {
  const Analysis &a = analysis_of(path);
  NameUse use;
  const int symbol = symbol_at(a, path, at, use);
  if (symbol < 0)
    return {};
  return uses_of(a, symbol, with_definition);
}

// Describes the symbol under the cursor if there is one, else the statement on the line: its
// address, its bytes and, for an instruction, its modes. Gives nothing when the line has no
// recorded statement.
std::optional<std::string> LanguageService::hover(const std::string &path, Position at) {
  const Analysis &a = analysis_of(path);
  NameUse use;
  if (const int symbol = symbol_at(a, path, at, use); symbol >= 0) {
    const RunRecord::Symbol &s = a.record.symbols[static_cast<std::size_t>(symbol)];
    return "**" + s.name + "** = `" + hex4(s.value) + "` (" + std::to_string(s.value) + "), " +
           (s.global ? "global symbol" : "local label") + ", defined in " +
           base_of(a.paths[static_cast<std::size_t>(s.source)]) + " line " + std::to_string(s.line);
  }
  const int source = a.source_of(path);
  if (source < 0)
    return std::nullopt;
  const auto &at_line = a.statement_at[static_cast<std::size_t>(source)];
  const auto found = at_line.find(static_cast<std::uint32_t>(at.line + 1));
  if (found == at_line.end())
    return std::nullopt;
  const RunRecord::Statement &s = a.record.statements[static_cast<std::size_t>(found->second)];
  const std::string_view text = a.line(source, at.line);
  const LineParts p = line_parts(text);
  std::string bytes;
  // object_end lies one past the last byte, so the difference is the number of bytes and 0 means
  // that the statement made none.
  const int count = s.object_end - s.object_start;
  // Shows at most eight bytes; a statement of twelve lists eight and then the total. Offsets
  // beyond the image are passed over.
  for (int i = 0; i < count && i < 8; ++i) {
    const auto index = static_cast<std::size_t>(s.object_start + i);
    if (index < a.record.image.size())
      bytes += (bytes.empty() ? "" : " ") + hex2(static_cast<unsigned char>(a.record.image[index]));
  }
  if (count > 8)
    bytes += " ... (" + std::to_string(count) + " bytes)";
  // A statement at address 0x0800 with the bytes A9 and 01 begins as $0800: A9 01; one without
  // bytes shows the address alone.
  std::string out = "`" + hex4(s.address) + "`" + (bytes.empty() ? "" : ": `" + bytes + "`");
  if (!p.comment && vocabulary(a.directory).is_mnemonic(p.word)) {
    // The first byte of the statement is its opcode, which tells the mode that the assembler
    // really chose. The list further down shows all the modes the mnemonic has.
    if (count > 0 && static_cast<std::size_t>(s.object_start) < a.record.image.size()) {
      const auto opcode =
          static_cast<std::uint8_t>(a.record.image[static_cast<std::size_t>(s.object_start)]);
      if (const OpcodeInfo &taken = opcode_info(opcode); taken.mode != CpuMode::none)
        out += ", " + std::string(mode_name(taken.mode)) + ", " + cycles_text(taken);
    }
    std::string modes;
    // The instruction table is indexed by opcode, so finding the modes of one mnemonic means going
    // through all 256 codes.
    for (int code = 0; code < 256; ++code) {
      const OpcodeInfo &i = opcode_info(static_cast<std::uint8_t>(code));
      if (i.mode != CpuMode::none && i.mnemonic == p.word)
        modes += "\n- " + std::string(mode_name(i.mode)) + " `$" +
                 hex2(static_cast<unsigned char>(code)) + "`, " + cycles_text(i);
    }
    if (!modes.empty())
      out += "\n\n" + p.word + " has the modes:" + modes;
  }
  return out;
}

std::vector<SymbolInfo> LanguageService::document_symbols(const std::string &path) {
  const Analysis &a = analysis_of(path);
  std::vector<SymbolInfo> symbols;
  for (const RunRecord::Symbol &s : a.record.symbols)
    if (a.paths[static_cast<std::size_t>(s.source)] == path)
      symbols.push_back({s.name, s.value, s.global, location_of(a.paths, s)});
  return symbols;
}

// Buffers of the same chain share a main file, and the set makes sure that each chain is searched
// once. The match ignores case and may lie anywhere in the name; an empty query matches every
// symbol.
std::vector<SymbolInfo> LanguageService::workspace_symbols(const std::string &query) {
  std::set<std::string> mains;
  for (const std::string &path : open_paths())
    mains.insert(main_file(path));
  std::vector<SymbolInfo> symbols;
  const std::string wanted = upper_text(query);
  for (const std::string &main : mains) {
    const Analysis &a = analysis(main);
    for (const RunRecord::Symbol &s : a.record.symbols)
      if (upper_text(s.name).find(wanted) != std::string::npos)
        symbols.push_back({s.name, s.value, s.global, location_of(a.paths, s)});
  }
  return symbols;
}

namespace {

// The legend's type of a kind of the core's tokens; false for none.
bool token_type_of(TokenKind kind, TokenType &type) {
  // Has no default case, so a compiler can warn when a new kind is added to the enumeration but
  // not here.
  switch (kind) {
  case TokenKind::label:
    type = TokenType::label;
    return true;
  case TokenKind::mnemonic:
    type = TokenType::mnemonic;
    return true;
  case TokenKind::directive:
    type = TokenType::directive;
    return true;
  case TokenKind::number:
    type = TokenType::number;
    return true;
  case TokenKind::string:
    type = TokenType::string;
    return true;
  case TokenKind::symbol:
    type = TokenType::symbol;
    return true;
  case TokenKind::sign:
    type = TokenType::sign;
    return true;
  case TokenKind::comment:
  case TokenKind::ignored:
    type = TokenType::comment;
    return true;
  case TokenKind::unknown_operation:
    return false;
  }
  return false;
}

} // namespace

// Works from the text and the vocabulary without a run, so it also serves a file that no chain
// reads.
std::vector<SemanticToken> LanguageService::semantic_tokens(const std::string &path) {
  const std::string text = text_of(path);
  const Vocabulary &words = vocabulary(directory_of(path));
  std::vector<SemanticToken> tokens;
  int number = 0;
  for (std::string_view line : split_lines(text)) {
    for (const LineToken &t : line_tokens(line, words.mnemonic_list)) {
      TokenType type;
      // Tokens without width are dropped, and so are kinds without a type. The end is exclusive: a
      // token from 9 to 12 is sent as start 9 and length 3.
      if (t.end > t.begin && token_type_of(t.kind, type))
        tokens.push_back(
            {number, static_cast<int>(t.begin), static_cast<int>(t.end - t.begin), type});
    }
    ++number;
  }
  return tokens;
}

std::vector<Completion> LanguageService::completion(const std::string &path, Position at) {
  const std::string text = text_of(path);
  const std::vector<std::string_view> lines = split_lines(text);
  const std::string_view line = at.line >= 0 && static_cast<std::size_t>(at.line) < lines.size()
                                    ? lines[static_cast<std::size_t>(at.line)]
                                    : std::string_view();
  const std::size_t column = static_cast<std::size_t>(std::max(at.character, 0));
  const std::string_view before = line.substr(0, std::min(column, line.size()));
  // Only the text up to the cursor is taken apart, so what stands to the right of it does not
  // affect which field is being typed.
  const LineParts p = line_parts(before);
  std::vector<Completion> items;
  // In the label field (from column 1 up to its first blank): nothing to offer.
  if (before.empty() || before.find(' ') == std::string_view::npos)
    return items;
  // No blank between the start of the operation word and the cursor means that the word is still
  // being typed: "LOOP LD" is in the operation field, while "LOOP LDA " has moved on to the
  // operand.
  const bool in_operation = before.find(' ', p.operation) == std::string_view::npos;
  const Vocabulary &words = vocabulary(directory_of(path));
  if (in_operation) {
    for (const std::string &m : words.mnemonics)
      items.push_back({m, CompletionKind::mnemonic, "instruction"});
    for (std::string_view d : directive_words())
      items.push_back({std::string(d), CompletionKind::directive, "directive"});
    // A global definition needs a label to define, so its keywords are offered only on a line that
    // has one.
    if (p.label_end > 0)
      for (std::string_view k : global_keywords())
        items.push_back({std::string(k), CompletionKind::directive, "global definition"});
    return items;
  }
  // Only operands need the symbols of a run, so the operation field is answered above without one.
  const Analysis &a = analysis_of(path);
  const int source = a.source_of(path);
  std::set<std::string> seen;
  // Local labels are offered only from this file, and a name that occurs twice appears once, with
  // the value met first. If the run did not read the file, source is -1.
  for (const RunRecord::Symbol &s : a.record.symbols)
    if ((s.global || s.source == source) && seen.insert(s.name).second)
      items.push_back(
          {s.name, CompletionKind::label, hex4(s.value) + (s.global ? " global" : " local")});
  return items;
}

// Replaces each changed line as a whole and leaves the others alone. No edit adds or removes a
// line, so the line numbers of the later edits stay right.
std::vector<TextEdit> LanguageService::formatting(const std::string &path) {
  const std::string text = text_of(path);
  std::vector<TextEdit> edits;
  int number = 0;
  for (std::string_view line : split_lines(text)) {
    const LineParts p = line_parts(line);
    if (!p.comment && p.word == "END")
      break; // the assembler reads no further
    const std::string formatted = align_line(line);
    if (formatted != line)
      edits.push_back({{{number, 0}, {number, static_cast<int>(line.size())}}, formatted});
    ++number;
  }
  return edits;
}

namespace {

// Why the language cannot hold `name` as a label that references can name
// alone, or "".
std::string name_problem(const std::string &name) {
  // Must come first, since the test of the first letter reads name[0]. Lower case is refused
  // there, so the caller passes the name through normal_form beforehand.
  if (name.empty())
    return "a name needs at least one character";
  if (name.size() > 11)
    return "a label holds at most 11 characters";
  if (name[0] < 'A' || name[0] > 'Z')
    return "a name must begin with a letter";
  // Refuses blanks, control characters, bytes outside ASCII and the signs listed. The cast makes
  // the upper bound work where char is signed as well as where it is not.
  for (char c : name)
    if (c <= ' ' || static_cast<unsigned char>(c) >= 127 ||
        std::string_view(";'\"#(),<>+-*/").find(c) != std::string_view::npos)
      return std::string("a name cannot hold '") + c + "'";
  if (name == "A" || name == "X" || name == "Y")
    return "'" + name + "' names a register";
  return {};
}

} // namespace

// Either returns all the edits of a rename or none. Each empty return sets refusal to the reason,
// which callers must read to learn why nothing changed.
std::vector<FileEdit> LanguageService::rename(const std::string &path, Position at,
                                              const std::string &new_name, std::string &refusal) {
  const Analysis &a = analysis_of(path);
  NameUse use;
  const int symbol = symbol_at(a, path, at, use);
  if (symbol < 0) {
    refusal = "no symbol of the run stands here";
    return {};
  }
  const std::string name = normal_form(new_name);
  // The assignment also clears a refusal left from an earlier call when the name is acceptable.
  if (refusal = name_problem(name); !refusal.empty())
    return {};
  const RunRecord::Symbol &target = a.record.symbols[static_cast<std::size_t>(symbol)];
  // Two local labels may share a name if they belong to different files; a global symbol on either
  // side clashes with any other use of the name. The target itself is in the list, so its present
  // name is refused too.
  for (const RunRecord::Symbol &s : a.record.symbols)
    if (s.name == name && (target.global || s.global || s.source == target.source)) {
      refusal = name + " is already a " + (s.global ? "global symbol" : "local label") + " (" +
                base_of(a.paths[static_cast<std::size_t>(s.source)]) + " line " +
                std::to_string(s.line) + ")";
      return {};
    }
  std::vector<FileEdit> edits;
  // Sums the change in length per line, because one line can hold the name more than once.
  // Renaming AB to LONGER adds 4 for each use, so a line of 74 characters with two uses would
  // reach 82 and is refused.
  std::map<std::pair<std::string, int>, int> growth;
  for (const Location &l : uses_of(a, symbol, true)) {
    edits.push_back({l.path, {l.range, name}});
    growth[{l.path, l.range.start.line}] +=
        static_cast<int>(name.size()) - (l.range.end.character - l.range.start.character);
  }
  // A line that would pass 80 characters would lose its end.
  for (const auto &[where, more] : growth) {
    const int source = a.source_of(where.first);
    const std::size_t length = a.line(source, where.second).size();
    // Lines that shrink or keep their length pass, even if they are over the limit already. The
    // first line that grows too long drops all the edits, so no file is renamed halfway.
    if (more > 0 && length + static_cast<std::size_t>(more) > 80) {
      refusal = "line " + std::to_string(where.second + 1) + " of " + base_of(where.first) +
                " would be longer than 80 characters";
      return {};
    }
  }
  return edits;
}

} // namespace chain65::service
