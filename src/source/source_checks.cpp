/*
 * Both checks only warn and change no line. They take columns from temp_line, which holds the text
 * as read, because cur_line may already have lost its label and leading blanks. When a run record
 * is kept, check_source_line also adds one statement entry per call.
 */
#include "source/source_checks.h"

#include <string>

#include "diagnostics/report.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// Column (from 1) of the first tab outside quotes and before a semicolon
// outside quotes, or 0.
int first_loose_tab(std::string_view line) {
  if (line.find('\t') == std::string_view::npos)
    return 0;
  // Holds the open quote character, so in "it's" the apostrophe closes nothing; a quote left open
  // hides every later tab.
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote != 0) {
      if (c == quote)
        quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      return 0;
    } else if (c == '\t') {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

} // namespace

void check_source_line(AssemblerState &st, bool cut) {
  if (st.record != nullptr) {
    const auto source = static_cast<std::size_t>(st.source_index.value());
    const std::uint32_t first = source < st.sources.size() ? st.sources[source].first_line : 0;
    st.record->statements.push_back({st.source_index.value(), st.lines_read - first,
                                     st.address.bits(), st.object_loc.value(), 0});
  }
  if (const int column = first_loose_tab(st.temp_line.view()); column != 0)
    warn(st, Warning::tab, column,
         "tab outside quotes: only blanks separate the fields of a statement");
  if (cut)
    warn(st, Warning::long_line, 81, "line longer than 80 characters: the rest is ignored");
}

void check_comment_line(AssemblerState &st) {
  const unsigned char first = st.cur_line.at(1);
  if (st.cur_line.length() < 3 || first == ';' || first == ' ')
    return;
  const std::string_view line = st.temp_line.view();
  const int column = field_column(line, Field::operation);
  const std::size_t start = static_cast<std::size_t>(column - 1);
  // When no blank follows the word, find gives npos and substr takes all the rest.
  const std::string_view word = line.substr(start, line.find(' ', start) - start);
  // Asterisks alone are the comment marker of many assemblers, written so
  // on purpose; "*=" and the like are not.
  if (word.find_first_not_of('*') == std::string_view::npos)
    return;
  warn(st, Warning::operation_field, column,
       "operation field '" + std::string(word) +
           "' begins with no letter: the line is taken as a comment");
}

} // namespace chain65
