#include "output/side_files.h"

#include <vector>

#include "base/numeric_text.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

void add_label(std::string &text, const SymbolEntry &entry) {
  text.append("al C:")
      .append(hex_pair(entry.value.high_byte()), 2)
      .append(hex_pair(entry.value.low_byte()), 2)
      .append(" .")
      .append(entry.name.view())
      .append("\n");
}

} // namespace

std::string label_file_text(const AssemblerState &st) {
  std::string text;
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

} // namespace chain65
