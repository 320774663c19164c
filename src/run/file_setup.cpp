#include "run/file_setup.h"

#include "base/run_end.h"
#include "diagnostics/fatal_error.h"
#include "diagnostics/report.h"
#include "run/options.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

ShortString<12> ask(AssemblerState &st, std::string_view prompt, int capacity) {
  write_text(st.host, st.console, prompt);
  ShortString<12> answer(read_text(st.host, st.console, capacity, IoPlace::dialogue));
  skip_line(st.host, st.console, IoPlace::dialogue);
  return answer;
}

void hold_dialogue(AssemblerState &st) {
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
  const std::string_view source = st.file_names[1].view();
  const std::string_view object = st.file_names[2].view();
  const std::string_view listing = st.file_names[3].view();
  // Where each name leads is asked once; it does not change meanwhile.
  const FileId object_id = object.empty() ? FileId{} : st.host.file_id(object);
  const FileId listing_id = listing.empty() ? FileId{} : st.host.file_id(listing);
  auto clashes_with_source = [&](std::string_view name, const FileId &id) {
    if (name.empty() || source.empty())
      return false;
    return name == source || (id.known && id == st.host.file_id(st.source_file.fd));
  };
  if (clashes_with_source(object, object_id))
    refuse(st, "Object file would overwrite the source file.", object, "source file");
  if (clashes_with_source(listing, listing_id))
    refuse(st, "Listing file would overwrite the source file.", listing, "source file");
  if (!listing.empty() && !object.empty() &&
      (listing == object || st.host.same_file(listing, listing_id, object, object_id)))
    refuse(st, "Listing file would overwrite the object file.", listing, "object file");
  auto replaces_opcode_file = [&](const FileId &id) { return id.known && id == st.opcode_file_id; };
  if (replaces_opcode_file(object_id))
    refuse(st, "Object file would overwrite optable.dat.", object, "opcode table");
  if (replaces_opcode_file(listing_id))
    refuse(st, "Listing file would overwrite optable.dat.", listing, "opcode table");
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
  refuse_overwrites(st);
  bind(st.object_file, st.file_names[2].view());
  create_for_writing(st.host, st.object_file, IoPlace::create_object_file,
                     IoPlace::write_object_file);
  bind(st.list_file, st.file_names[3].view());
  create_for_writing(st.host, st.list_file, IoPlace::create_list_file, IoPlace::write_list_file);
  set_start_values(st);
  st.sources.push_back(
      {st.source_file.name, st.lines_read,
       st.source_file.is_console() ? FileId{} : st.host.file_id(st.source_file.fd)});
  st.source_index = 0;
}

void set_start_values(AssemblerState &st) {
  st.local_count = 1;
  st.address = 0;
  st.start_address = -1;
  st.object_loc = 0;
  st.global_count = 1;
  st.temp_line.clear();
  st.list_line.clear();
  st.local_replace_count = 1;
  st.forward_replace_count = 1;
  st.line_number = 1;
  st.lines_read = 0;
}

} // namespace chain65
