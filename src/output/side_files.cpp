/*
 * Builds the label list and the make rule as strings in memory; writing them out is left to the
 * caller.
 */
#include "output/side_files.h"

#include <vector>

#include "base/numeric_text.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// A symbol START with the value 0x0810 gives "al C:0810 .START".
void add_label(std::string &text, const SymbolEntry &entry) {
  text.append("al C:")
      .append(hex_pair(entry.value.high_byte()), 2)
      .append(hex_pair(entry.value.low_byte()), 2)
      .append(" .")
      .append(entry.name.view())
      .append("\n");
}

// A file name as make reads it: blanks and '#' escaped, '$' doubled.
std::string for_make(std::string_view name) {
  std::string escaped;
  for (char c : name) {
    if (c == ' ' || c == '#')
      escaped += '\\';
    else if (c == '$')
      escaped += '$';
    escaped += c;
  }
  return escaped;
}

} // namespace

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

std::string dependency_rule_text(AssemblerState &st) {
  std::vector<std::string> inputs;
  // A source read from the console has an empty name and is no file that make could look for.
  for (const SourceRecord &source : st.sources)
    if (!source.name.empty())
      inputs.push_back(st.host.name_as_found(source.name));
  inputs.push_back(st.host.name_as_found(st.opcode_file_name));
  std::string text;
  for (int k : {2, 3})
    if (!st.file_names[k].empty())
      text.append(text.empty() ? "" : " ").append(for_make(st.file_names[k].view()));
  text.append(":");
  for (const std::string &input : inputs)
    text.append(" ").append(for_make(input));
  text.append("\n");
  for (const std::string &input : inputs)
    text.append("\n").append(for_make(input)).append(":\n");
  return text;
}

} // namespace chain65
