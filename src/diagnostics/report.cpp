#include "diagnostics/report.h"

#include <algorithm>
#include <string>

#include "base/run_end.h"
#include "base/short_string.h"
#include "base/statement_fields.h"
#include "base/text_scan.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

std::string_view name_of(Warning kind) {
  switch (kind) {
  case Warning::tab:
    return "tab";
  case Warning::number:
    return "number";
  case Warning::mode:
    return "mode";
  case Warning::local_label:
    return "local-label";
  case Warning::dc_item:
    return "dc-item";
  case Warning::operation_field:
    return "operation-field";
  case Warning::long_line:
    return "long-line";
  case Warning::forward_zero_page:
    return "forward-zero-page";
  }
  return "";
}

// Where a diagnostic points: the statement being assembled, or the
// reference of the fix-up being settled.
struct Place {
  Int16 source;
  std::uint32_t read_line; // lines_read at the statement
  int column;
};

Place place_of(const AssemblerState &st, int column) {
  if (st.settling != nullptr)
    return {st.settling->source, st.settling->read_line, st.settling->column.value()};
  return {st.source_index, st.lines_read, column};
}

void write_located(AssemblerState &st, const Place &place, std::string_view severity,
                   std::string_view text, std::string_view suffix) {
  const std::size_t source = static_cast<std::size_t>(place.source.value());
  const SourceRecord none{"", 0, {}};
  const SourceRecord &file = source < st.sources.size() ? st.sources[source] : none;
  // The name as it is on disk, which an editor or make can open, where the
  // file was found under another letter case.
  const std::string name = file.name.empty() ? "<stdin>" : st.host.name_as_found(file.name);
  // Lines count from the start of their own file.
  const std::uint32_t line = place.read_line - file.first_line;
  std::string message = name + ":" + std::to_string(line) + ":" +
                        std::to_string(place.column < 1 ? 1 : place.column) + ": ";
  message.append(severity).append(": ").append(text).append(suffix).append("\n");
  // A run with the checks on for its record alone (--map) tells nothing.
  if (st.warnings)
    st.host.error_write(message);
  if (st.record != nullptr)
    st.record->diagnostics.push_back({source < st.sources.size() ? place.source.value() : -1, line,
                                      place.column < 1 ? 1 : place.column, std::string(severity),
                                      std::string(text) + std::string(suffix)});
}

// The error's text as the console shows it, without the closing full stop.
std::string error_text(const AssemblerState &st, ErrorCode code) {
  const ErrorTexts texts = error_texts(code);
  std::string text = code == ErrorCode::label_not_found
                         ? std::string(texts.listing) + std::string(st.label_name.view()) +
                               std::string(texts.console)
                         : std::string(texts.console);
  while (!text.empty() && (text.back() == '.' || text.back() == ' '))
    text.pop_back();
  return text;
}

// The field an error is about, by its kind.
Field field_of(const AssemblerState &st, ErrorCode code) {
  switch (code) {
  case ErrorCode::duplicate_label:
  case ErrorCode::global_label_overflow:
  case ErrorCode::local_label_overflow:
    return Field::label;
  case ErrorCode::label_error: {
    // A label too long, or a comma in the operand that no X or Y follows.
    const int operation = field_column(st.temp_line.view(), Field::operation);
    return operation > 13 ? Field::label : Field::operand;
  }
  case ErrorCode::syntax_error:
  case ErrorCode::object_code_overflow:
    return Field::operation;
  default:
    return Field::operand;
  }
}

} // namespace

int field_column(std::string_view line, Field field) {
  const StatementFields fields = statement_fields(line);
  switch (field) {
  case Field::label:
    return 1;
  case Field::operation:
    return static_cast<int>(fields.operation) + 1;
  case Field::operand:
    return static_cast<int>(fields.operand) + 1;
  }
  return 1;
}

int text_column(const AssemblerState &st, std::string_view text) {
  // cur_line is what is left of the statement: a piece of the line's normal
  // form (" ;" appended, cut at 80) from some position to its end.
  const std::string_view line = st.temp_line.view();
  const char *rest = st.cur_line.data();
  if (text.data() >= rest && text.data() <= rest + st.cur_line.length()) {
    const int whole = std::min(static_cast<int>(line.size()) + 2, 80);
    return whole - st.cur_line.length() + static_cast<int>(text.data() - rest) + 1;
  }
  // A copy: found in the normal form of the line, from the operand on.
  std::string normal(line);
  put_normal_form(normal.data(), normal.size());
  const std::size_t from = static_cast<std::size_t>(field_column(line, Field::operand) - 1);
  const std::size_t at = text.empty() ? std::string::npos : normal.find(text, from);
  return at == std::string::npos ? static_cast<int>(from) + 1 : static_cast<int>(at) + 1;
}

int operand_column(const AssemblerState &st) {
  const std::string_view line = st.temp_line.view();
  const int operand = field_column(line, Field::operand);
  return operand <= static_cast<int>(line.size()) ? operand : field_column(line, Field::operation);
}

void warn_invalid_number(AssemblerState &st, std::string_view text) {
  warn(st, Warning::number, text_column(st, text),
       text.empty() ? std::string("missing number counts as 0")
                    : "invalid number '" + std::string(text) + "' counts as 0");
}

void warn(AssemblerState &st, Warning kind, int column, std::string_view text) {
  const bool note = kind == Warning::forward_zero_page;
  if (!note)
    ++st.warning_count;
  write_located(st, place_of(st, column), note ? "note" : "warning", text,
                " [-W" + std::string(name_of(kind)) + "]");
}

void report_error(AssemblerState &st, ErrorCode code, int column) {
  if (column == 0)
    column = field_column(st.temp_line.view(), field_of(st, code));
  write_located(st, place_of(st, column), "error", error_text(st, code), "");
}

void report_error(AssemblerState &st, int column, std::string_view text) {
  write_located(st, place_of(st, column), "error", text, "");
}

namespace {

// "cannot VERB 'NAME': REASON".
std::string failed_operation_text(std::string_view verb, std::string_view name, int code) {
  std::string text("cannot ");
  text.append(verb).append(" ");
  if (name.empty())
    text.append(verb == "read" ? "standard input" : "standard output");
  else
    text.append("'").append(name).append("'");
  text.append(": ").append(failure_reason(code));
  return text;
}

} // namespace

void report_failed_operation(Host &host, std::string_view verb, std::string_view name, int code) {
  report_line(host, failed_operation_text(verb, name, code));
}

void report_failed_append(AssemblerState &st, std::string_view name, int code) {
  const int column = field_column(st.temp_line.view(), Field::operand);
  report_error(st, column, failed_operation_text("open", name, code));
}

void report_refused_name(Host &host, std::string_view name, std::string_view what) {
  std::string text("cannot create '");
  text.append(name).append("': it would overwrite the ").append(what);
  report_line(host, text);
}

void report_line(Host &host, std::string_view text) {
  std::string line("chain65: ");
  line.append(text).append("\n");
  host.error_write(line);
}

} // namespace chain65
