// The page's way into the assembler: one in-process run in the in-memory file
// system, the console fed from a buffer and its standard output and standard
// error collected in two others. The page
// writes the source files into the run's directory before the call and reads
// the object and listing files from it afterwards; what the run found (its
// sources, its origin, its located diagnostics) it reads as one JSON text.
// The page's editor asks the same module for the tokens of its lines and for
// a file re-spaced to the usual columns.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/field_alignment.h"
#include "base/run_end.h"
#include "base/text_scan.h"
#include "directives/line_tokens.h"
#include "host/console.h"
#include "output/object_formats.h"
#include "run/run.h"

namespace {

std::string console_output;
std::string console_errors;
std::string report_json;
std::string result; // the text of the last token or alignment call
std::vector<std::string> mnemonics;

// The lines of a text, each ended by a line feed (the last may not be):
// the parameters, standard error, the opcode table.
std::vector<std::string> split_parameters(std::string_view text) {
  std::vector<std::string> parameters;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    parameters.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parameters;
}

void put_json_string(std::string &out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char hex[] = "0123456789abcdef";
      out.append("\\u00");
      out.push_back(hex[(c >> 4) & 0xF]);
      out.push_back(hex[c & 0xF]);
    } else
      out.push_back(c);
  }
  out.push_back('"');
}

// The leading number of `text` and its length, or 0 and 0.
std::size_t digits_at(std::string_view text, std::size_t at) {
  std::size_t n = 0;
  while (at + n < text.size() && text[at + n] >= '0' && text[at + n] <= '9')
    ++n;
  return n;
}

// One line of standard error as a diagnostic: "FILE:LINE:COLUMN: SEVERITY:
// TEXT" (the column may be missing, a warning's text ends "[-Wkind]"), or a
// line of no such form, which names no place.
void put_diagnostic(std::string &out, std::string_view line) {
  std::string_view file, severity = "error", text = line, kind;
  long number = 0, column = 0;
  for (std::string_view s : {std::string_view(": error: "), std::string_view(": warning: "),
                             std::string_view(": note: ")}) {
    const std::size_t at = line.find(s);
    if (at == std::string_view::npos)
      continue;
    // The place before it: the file, then one or two numbers.
    std::string_view place = line.substr(0, at);
    std::vector<long> numbers;
    while (numbers.size() < 2) {
      const std::size_t colon = place.rfind(':');
      if (colon == std::string_view::npos)
        break;
      const std::size_t n = digits_at(place, colon + 1);
      if (n == 0 || colon + 1 + n != place.size())
        break;
      numbers.insert(numbers.begin(), std::stol(std::string(place.substr(colon + 1))));
      place = place.substr(0, colon);
    }
    if (numbers.empty() || place.empty())
      continue;
    file = place;
    number = numbers[0];
    column = numbers.size() > 1 ? numbers[1] : 0;
    severity = s.substr(2, s.size() - 4);
    text = line.substr(at + s.size());
    if (text.size() > 4 && text.back() == ']') {
      const std::size_t open = text.rfind(" [-W");
      if (open != std::string_view::npos) {
        kind = text.substr(open + 4, text.size() - open - 5);
        text = text.substr(0, open);
      }
    }
    break;
  }
  out.append("{\"file\":");
  put_json_string(out, file);
  out.append(",\"line\":" + std::to_string(number) + ",\"column\":" + std::to_string(column));
  out.append(",\"severity\":");
  put_json_string(out, severity);
  out.append(",\"kind\":");
  put_json_string(out, kind);
  out.append(",\"text\":");
  put_json_string(out, text);
  out.push_back('}');
}

// The report of a run as JSON: {"assembled", "sources": [{"name",
// "firstLine"}], "origin", "start", "diagnostics": [...], "statements":
// [[file, line, address, count], ...], "symbols": [[name, value], ...]},
// the statements and symbols those of the debug map.
std::string json_of(const chain65::RunReport &report, std::string_view errors,
                    const chain65::RunRecord &record) {
  std::string out = "{\"assembled\":";
  out.append(report.assembled ? "true" : "false");
  out.append(",\"sources\":[");
  for (std::size_t i = 0; i < report.sources.size(); ++i) {
    out.append(i == 0 ? "{\"name\":" : ",{\"name\":");
    put_json_string(out, report.sources[i].name);
    out.append(",\"firstLine\":" + std::to_string(report.sources[i].first_line) + "}");
  }
  out.append("],\"origin\":" + std::to_string(report.object_origin));
  out.append(",\"start\":" + std::to_string(report.start_address));
  out.append(",\"diagnostics\":[");
  bool first = true;
  for (const std::string &line : split_parameters(errors)) {
    std::string_view text = line;
    if (!text.empty() && text.back() == '\r')
      text.remove_suffix(1);
    if (text.empty())
      continue;
    if (!first)
      out.push_back(',');
    first = false;
    put_diagnostic(out, text);
  }
  out.append("],\"statements\":[");
  first = true;
  for (const chain65::RunRecord::Statement &s : record.statements) {
    const int count = s.object_end - s.object_start;
    if (count <= 0 || s.fill)
      continue;
    out.append(first ? "[" : ",[");
    first = false;
    out.append(std::to_string(s.source) + "," + std::to_string(s.line) + "," +
               std::to_string(s.address) + "," + std::to_string(count) + "]");
  }
  out.append("],\"symbols\":[");
  for (std::size_t i = 0; i < record.symbols.size(); ++i) {
    out.append(i == 0 ? "[" : ",[");
    put_json_string(out, record.symbols[i].name);
    out.append("," + std::to_string(record.symbols[i].value) + "]");
  }
  out.append("]}");
  return out;
}

} // namespace

extern "C" {

// Runs the assembler in `directory` with the parameters (each ended by a line
// feed; none for the dialogue) and the console input of `input_size` bytes;
// returns the exit status. The console's output and errors stay until the
// next run.
EMSCRIPTEN_KEEPALIVE int chain65_run(const char *directory, const char *parameters,
                                     const char *input, std::size_t input_size) {
  chain65::StringConsole console(std::string(input, input_size));
  chain65::RunRequest request;
  request.parameters = split_parameters(parameters);
  request.console = &console;
  request.directory = directory;
  chain65::RunReport report;
  request.report = &report;
  chain65::RunRecord record;
  request.record = &record;
  const int status = chain65::run_assembler(request);
  console_output = console.output();
  console_errors = console.errors();
  report_json = json_of(report, console_errors, record);
  return status;
}

// What the last run found, as JSON ended by a NUL (json_of above).
EMSCRIPTEN_KEEPALIVE const char *chain65_report() {
  return report_json.c_str();
}

// Takes the mnemonics from an opcode table's text (optable.dat: each line's
// first three characters) for the tokens below.
EMSCRIPTEN_KEEPALIVE void chain65_use_opcode_table(const char *text, std::size_t size) {
  mnemonics.clear();
  for (const std::string &line : split_parameters(std::string_view(text, size)))
    if (line.size() >= 3) {
      std::string word = line.substr(0, 3);
      for (char &c : word)
        c = chain65::upper_char(c);
      mnemonics.push_back(word);
    }
}

// The token kind of every character of the text (line_tokens' letters), as
// many bytes as the text; chain65_result_size() tells their count.
EMSCRIPTEN_KEEPALIVE const char *chain65_token_kinds(const char *text, std::size_t size) {
  result = chain65::token_kinds_of_text(std::string_view(text, size), mnemonics);
  return result.data();
}

// The text with every line re-spaced to the aligned columns (align_text).
EMSCRIPTEN_KEEPALIVE const char *chain65_align_text(const char *text, std::size_t size) {
  result = chain65::align_text(std::string_view(text, size));
  return result.data();
}

// The size of the last result of chain65_token_kinds or chain65_align_text.
EMSCRIPTEN_KEEPALIVE std::size_t chain65_result_size() {
  return result.size();
}

// The console output of the last run: its bytes and their count.
EMSCRIPTEN_KEEPALIVE const char *chain65_console_data() {
  return console_output.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t chain65_console_size() {
  return console_output.size();
}

// What the last run wrote to standard error: its bytes and their count.
EMSCRIPTEN_KEEPALIVE const char *chain65_error_data() {
  return console_errors.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t chain65_error_size() {
  return console_errors.size();
}

// What an exit status means, as a text ended by a NUL.
EMSCRIPTEN_KEEPALIVE const char *chain65_status_meaning(int status) {
  static std::string meaning;
  meaning = chain65::status_meaning(status);
  return meaning.c_str();
}

// The object formats that --format=NAME takes, "bin, prg, ...", ended by a NUL.
EMSCRIPTEN_KEEPALIVE const char *chain65_object_formats() {
  static const std::string names = chain65::object_format_names();
  return names.c_str();
}

} // extern "C"
