#include "output/side_files.h"

#include <vector>

#include "base/numeric_text.h"
#include "base/run_end.h"
#include "diagnostics/report.h"
#include "output/debug_map.h"
#include "output/file_clash.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// One "al C:XXXX .NAME" line per global symbol, then per local symbol of
// each file in turn (kept_local_symbols), in definition order.
std::string label_file_text(const AssemblerState &st);
// Appends `name` to `out` as make reads it among the targets of a rule
// (`as_target`) or among its prerequisites; false, with nothing appended,
// for a name that make cannot read there: an empty one, one with a line
// end, a tab, ';', '=', '(' or ')', or one that ends in a backslash.
bool append_for_make(std::string &out, std::string_view name, bool as_target);
DependencyRule dependency_rule(AssemblerState &st);

// A symbol START with the value 0x0810 gives "al C:0810 .START".
void add_label(std::string &text, const SymbolEntry &entry) {
  text.append("al C:")
      .append(hex_pair(entry.value.high_byte()), 2)
      .append(hex_pair(entry.value.low_byte()), 2)
      .append(" .")
      .append(entry.name.view())
      .append("\n");
}

// Writes a file that an option asks for; 0, or the exit status after the
// failure reported.
int write_side_file(AssemblerState &st, const std::string &name, const std::string &text) {
  int fd = -1;
  if (int code = st.host.create_for_writing(name, fd); code != 0) {
    report_failed_operation(st.host, "create", name, code);
    return code;
  }
  int code = st.host.write_all(fd, text);
  if (int closed = st.host.close_file(fd); code == 0)
    code = closed;
  if (code != 0)
    report_failed_operation(st.host, "write", name, code);
  return code;
}

// The refusal of `name`, when it would replace one of the run's files.
bool refused(AssemblerState &st, const std::string &name, std::initializer_list<RunFile> against,
             const SideFileNames &side = {}) {
  const std::optional<RunFile> replaced = replaced_file(st, name, against, side);
  if (replaced)
    report_refused_name(st.host, name, run_file_name(*replaced));
  return replaced.has_value();
}

} // namespace

int write_side_files(AssemblerState &st, const SideFiles &files, const RunRecord *record) {
  using enum RunFile;
  const std::string &labels = files.labels;
  const std::string &deps = files.deps;
  const std::string &map = files.map;
  if ((!labels.empty() && refused(st, labels, {source, object, listing, opcode_table})) ||
      (!deps.empty() &&
       refused(st, deps, {source, object, listing, opcode_table, label_file}, {labels, {}})) ||
      (!map.empty() &&
       refused(st, map, {source, object, listing, opcode_table, label_file, dependency_file},
               {labels, deps})))
    return assembly_error_status;
  DependencyRule rule;
  if (!deps.empty()) {
    rule = dependency_rule(st);
    if (!rule.unspellable.empty()) {
      report_line(st.host, "cannot create '" + deps + "': make cannot read the name '" +
                               rule.unspellable + "'");
      return assembly_error_status;
    }
  }
  if (!labels.empty())
    if (int code = write_side_file(st, labels, label_file_text(st)); code != 0)
      return code;
  if (!deps.empty())
    if (int code = write_side_file(st, deps, rule.text); code != 0)
      return code;
  if (!map.empty() && record != nullptr)
    return write_side_file(st, map, debug_map_text(st, *record));
  return 0;
}

namespace {

std::string label_file_text(const AssemblerState &st) {
  std::string text;
  // Global symbols count from index 1 and global_count is one past the last, so a count of 1 gives
  // no lines.
  for (Int16 i = 1; i < st.global_count; ++i)
    add_label(text, st.global_symbols[i]);
  for (const SymbolEntry &entry : st.kept_local_symbols)
    add_label(text, entry);
  return text;
}

bool append_for_make(std::string &out, std::string_view name, bool as_target) {
  if (name.empty() || name.back() == '\\' || name.find_first_of("\n\r\t;=()") != name.npos)
    return false;
  // Characters make takes for syntax unless a backslash stands before them;
  // '%' only makes a pattern of a target, '|' only parts prerequisites.
  const std::string_view special = as_target ? " #:*?[%" : " #:*?[|";
  std::size_t backslashes = 0; // the backslashes just written
  for (const char c : name) {
    if (special.find(c) != special.npos) {
      // Backslashes before an escaped character escape each other: double them.
      out.append(backslashes + 1, '\\');
    } else if (c == '$') {
      out += '$';
    }
    out += c;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return true;
}

DependencyRule dependency_rule(AssemblerState &st) {
  std::vector<std::string> inputs;
  for (const SourceRecord &source : st.sources)
    if (!source.name.empty())
      inputs.push_back(st.host.name_as_found(source.name));
  inputs.push_back(st.host.name_as_found(st.opcode_file_name));
  DependencyRule rule;
  std::string &text = rule.text;
  auto spell = [&](std::string_view name, bool as_target) {
    if (rule.unspellable.empty() && !append_for_make(text, name, as_target))
      rule.unspellable = name;
  };
  for (int k : {2, 3}) {
    if (!st.file_names[k].empty()) {
      if (!text.empty())
        text += ' ';
      spell(st.file_names[k].view(), true);
    }
  }
  text += ':';
  for (const std::string &input : inputs) {
    text += ' ';
    spell(input, false);
  }
  text += '\n';
  for (const std::string &input : inputs) {
    text += '\n';
    spell(input, true);
    text += ":\n";
  }
  if (!rule.unspellable.empty())
    text.clear();
  return rule;
}

} // namespace

} // namespace chain65
