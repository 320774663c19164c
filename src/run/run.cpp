#include "run/run.h"

#include <memory>

#include "base/run_end.h"
#include "encoding/opcode_table.h"
#include "fixups/link_step.h"
#include "fixups/replace_tables.h"
#include "output/object_output.h"
#include "run/file_setup.h"
#include "source/statement_scanner.h"
#include "state/assembler_state.h"

namespace chain65 {

namespace {

void run_sequence(AssemblerState &st, const std::vector<std::string> &parameters) {
  load_opcode_table(st);
  set_up_files(st, parameters);
  pass_one(st);
  // Linking moves object_loc to the bytes it patches: take the end first.
  st.object_end = st.object_loc - 1;
  st.list_line.clear();
  st.temp_line.clear();
  st.cur_line.clear();
  resolve_local_replaces(st);
  write_text(st.host, st.console, "Linking...");
  end_line(st.host, st.console);
  link_forward_replaces(st);
  write_object_file(st);
  flush_console(st.host);
}

} // namespace

int run_assembler(const RunRequest &request) {
  Host host(*request.console, request.directory);
  auto st = std::make_unique<AssemblerState>(host);
  try {
    run_sequence(*st, request.parameters);
    return success_status;
  } catch (const RunEnd &end) {
    keep_written(host, st->list_file);
    host.console_flush();
    return end.status;
  }
}

} // namespace chain65
