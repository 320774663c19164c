#include "run/run.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "base/run_end.h"
#include "diagnostics/report.h"
#include "encoding/opcode_table.h"
#include "fixups/link_step.h"
#include "fixups/replace_tables.h"
#include "output/object_output.h"
#include "output/side_files.h"
#include "run/file_setup.h"
#include "run/options.h"
#include "run/warning_checks.h"
#include "source/statement_scanner.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

// Where the installed optable.dat may lie: the install tree's share/chain65/
// beside bin/, or beside the program itself, as in the build tree.
std::vector<std::string> installed_opcode_files(const std::string &program_directory) {
  if (program_directory.empty())
    return {};
  return {program_directory + "../share/chain65/optable.dat", program_directory + "optable.dat"};
}

void run_sequence(AssemblerState &st, const Options &options, const RunRequest &request) {
  load_opcode_table(st, installed_opcode_files(request.program_directory));
  set_up_files(st, options.names);
  pass_one(st);
  if (st.record != nullptr)
    st.record->pass_one_end = st.object_loc.value();
  // Linking moves object_loc to the bytes it patches: take the end first.
  st.object_end = st.object_loc - 1;
  st.list_line.clear();
  st.temp_line.clear();
  st.cur_line.clear();
  resolve_local_replaces(st);
  write_text(st.host, st.console, "Linking...");
  end_line(st.host, st.console);
  link_forward_replaces(st);
  write_object_file(st, options.format);
  flush_console(st.host);
}

// The report of a run that got as far as its state.
void fill_report(const AssemblerState &st, RunReport *report) {
  if (report == nullptr)
    return;
  report->assembled = true;
  report->sources.clear();
  for (const SourceRecord &s : st.sources)
    report->sources.push_back({s.name, s.first_line});
  report->object_origin = st.object_origin.value() & 0xFFFF;
  report->start_address = st.start_address.value() & 0xFFFF;
}

// --help and --version: the text on standard output.
int print_text(Console &console, const std::string &text) {
  return console.write(text.data(), text.size()) ? 0 : failure::disk_full;
}

} // namespace

namespace {

// The failure message of a run that found no memory left: a fixed text, so
// that telling it needs none.
int out_of_memory(Host *host, Console &console) {
  if (host != nullptr)
    host->console_flush();
  constexpr std::string_view message = "Runtime error 203 at 0001:0000.\r\n";
  console.write(message.data(), message.size());
  return failure::heap_overflow;
}

} // namespace

int run_assembler(const RunRequest &request) {
  try {
    Options options;
    if (std::string problem = parse_options(request.parameters, options); !problem.empty()) {
      problem += '\n';
      request.console->write_error(problem.data(), problem.size());
      return usage_status;
    }
    if (options.help)
      return print_text(*request.console, usage_text());
    if (options.version)
      return print_text(*request.console, version_text());
    Host host(*request.console, request.directory, request.close_call, request.memory);
    std::unique_ptr<AssemblerState> st;
    try {
      st = std::make_unique<AssemblerState>(host);
      st->warnings = options.warnings;
      if (options.warnings)
        st->checks = &warning_checks();
      st->keep_local_symbols = !options.labels_file.empty();
      st->record = request.record;
      // The debug map is the run's record, which the line checks keep; with
      // them on for a record alone, they tell nothing.
      RunRecord map_record;
      if (!options.map_file.empty() && st->record == nullptr)
        st->record = &map_record;
      if (st->record != nullptr && st->checks == nullptr)
        st->checks = &warning_checks();
      run_sequence(*st, options, request);
      fill_report(*st, request.report);
      if (st->record != nullptr)
        complete_record(*st);
      if (int code = write_side_files(
              *st, {options.labels_file, options.deps_file, options.map_file}, st->record);
          code != 0)
        return code;
      if (options.strict && st->warning_count > 0) {
        const int n = st->warning_count;
        report_line(host, std::to_string(n) + (n == 1 ? " warning" : " warnings") +
                              ", so --strict ends the run with exit status 1");
        return assembly_error_status;
      }
      return success_status;
    } catch (const RunEnd &end) {
      fill_report(*st, request.report);
      if (st->record != nullptr)
        complete_record(*st);
      keep_written(host, st->list_file);
      host.console_flush();
      const auto place = static_cast<IoPlace>(end.failed_at);
      if (st->warnings && place == IoPlace::append_open)
        report_failed_append(*st, end.file_name, end.status);
      else if (st->warnings && end.failed_at != 0 && place != IoPlace::division)
        report_failed_operation(host, operation_at(place), end.file_name, end.status);
      return end.status;
    } catch (const std::bad_alloc &) {
      return out_of_memory(&host, *request.console);
    }
  } catch (const std::bad_alloc &) {
    return out_of_memory(nullptr, *request.console);
  }
}

} // namespace chain65
