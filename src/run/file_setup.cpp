/*
 * Settles the names of a run's three files and its three switches, opens the source, creates the
 * two outputs and resets the counters that pass one starts from. The names come from the first
 * parameter or, without one, from questions on the console. The source is opened first, then the
 * output names are checked for clashes, and only then is an output created, so a clash ends the
 * run while the inputs are still whole. A refusal leaves by throwing RunEnd, whose status
 * run_assembler returns.
 */
#include "run/file_setup.h"

#include "base/run_end.h"
#include "diagnostics/fatal_error.h"
#include "diagnostics/report.h"
#include "output/file_clash.h"
#include "run/options.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

ShortString<12> ask(AssemblerState &st, std::string_view prompt, int capacity) {
  write_text(st.host, st.console, prompt);
  ShortString<12> answer(read_text(st.host, st.console, capacity, IoPlace::dialogue));
  // Takes what is left of the input line, so that the next question reads a fresh one.
  skip_line(st.host, st.console, IoPlace::dialogue);
  return answer;
}

void hold_dialogue(AssemblerState &st) {
  // Slots 1, 2 and 3 hold source, object and listing, as in the command-line branch;
  // refuse_overwrites and dependency_rule read slots 2 and 3 by number.
  st.file_names[1] = ask(st, "Enter source file name:", 12);
  st.file_names[2] = ask(st, "Enter object file name:", 12);
  st.file_names[3] = ask(st, "Enter assembly file name:", 12);
  // Only an upper-case Y as the first character switches on.
  st.print_flag = ask(st, "Enter Y to save listing/symbols to disk: ", 1) == "Y";
  st.symbol_flag = ask(st, "Enter Y to display/save symbols: ", 1) == "Y";
  st.list_flag = ask(st, "Enter Y to display/save listing: ", 1) == "Y";
}

// `name` is the output file refused, `what` the file it would overwrite.
[[noreturn]] void refuse(AssemblerState &st, std::string_view message, std::string_view name,
                         std::string_view what) {
  // Only -W or --strict adds this report; the console message below comes with every refusal.
  if (st.warnings)
    report_refused_name(st.host, name, what);
  write_text(st.host, st.console, message);
  end_line(st.host, st.console);
  flush_console(st.host);
  throw RunEnd{assembly_error_status};
}

// No output file is ever created over the source or optable.dat, nor the
// listing over the object file; the console (an empty name) never clashes.
void refuse_overwrites(AssemblerState &st) {
  const std::string_view object = st.file_names[2].view();
  const std::string_view listing = st.file_names[3].view();
  const std::optional<RunFile> by_object =
      object.empty() ? std::nullopt
                     : replaced_file(st, object, {RunFile::source, RunFile::opcode_table});
  const std::optional<RunFile> by_listing =
      listing.empty()
          ? std::nullopt
          : replaced_file(st, listing, {RunFile::source, RunFile::object, RunFile::opcode_table});
  // In the order of the messages.
  const struct {
    std::optional<RunFile> replaced;
    std::string_view output;
    RunFile file;
    std::string_view message;
  } refusals[] = {
      {by_object, object, RunFile::source, "Object file would overwrite the source file."},
      {by_listing, listing, RunFile::source, "Listing file would overwrite the source file."},
      {by_listing, listing, RunFile::object, "Listing file would overwrite the object file."},
      {by_object, object, RunFile::opcode_table, "Object file would overwrite optable.dat."},
      {by_listing, listing, RunFile::opcode_table, "Listing file would overwrite optable.dat."},
  };
  // The first row that matches ends the run. With the object file over optable.dat and the listing
  // over the source, the second row is told, not the fourth.
  for (const auto &r : refusals)
    if (r.replaced == r.file)
      refuse(st, r.message, r.output, run_file_name(r.file));
}

} // namespace

void set_up_files(AssemblerState &st, const std::vector<std::string> &parameters) {
  if (parameters.empty()) {
    hold_dialogue(st);
  } else {
    const std::string p(base_name_of(parameters.front()));
    st.file_names[1] = p + ".asm";
    st.file_names[2] = p + ".obj";
    st.file_names[3] = p + ".lst";
    st.print_flag = st.symbol_flag = st.list_flag = true;
  }
  bind(st.source_file, st.file_names[1].view());
  open_for_reading(st.host, st.source_file, IoPlace::open_source_file);
  if (!st.source_file.is_console())
    st.host.first_reading_as_source(st.source_file.fd);
  // Its lines count from the run's first.
  st.sources.push_back(
      {st.source_file.name, 0,
       st.source_file.is_console() ? FileId{} : st.host.file_id(st.source_file.fd)});
  refuse_overwrites(st);
  bind(st.object_file, st.file_names[2].view());
  create_for_writing(st.host, st.object_file, IoPlace::create_object_file,
                     IoPlace::write_object_file);
  bind(st.list_file, st.file_names[3].view());
  create_for_writing(st.host, st.list_file, IoPlace::create_list_file, IoPlace::write_list_file);
  set_start_values(st);
  st.source_index = 0;
}

void set_start_values(AssemblerState &st) {
  st.local_count = 1;
  st.address = 0;
  st.start_address = -1;
  // If no byte is placed, run_sequence takes object_end as 0 - 1 = -1, and write_object_file then
  // sees -1 + 1 = 0 bytes.
  st.object_loc = 0;
  // The next free index: symbols are stored from 1 on, so 1 means none.
  st.global_count = 1;
  st.temp_line.clear();
  st.list_line.clear();
  st.local_replace_count = 1;
  st.forward_replace_count = 1;
  st.line_number = 1;
  st.lines_read = 0;
}

} // namespace chain65
