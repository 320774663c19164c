/*
 * Tells whether writing an output would overwrite another file of the run, by name and by the
 * host's file identity. Kinds are tested in the caller's order, and the first match wins.
 */
#include "output/file_clash.h"

#include "state/assembler_state.h"

namespace chain65 {

std::string_view run_file_name(RunFile file) {
  switch (file) {
  case RunFile::source:
    return "source file";
  case RunFile::opcode_table:
    return "opcode table";
  case RunFile::object:
    return "object file";
  case RunFile::listing:
    return "listing file";
  case RunFile::label_file:
    return "label file";
  case RunFile::dependency_file:
    return "dependency file";
  }
  return {};
}

std::optional<RunFile> replaced_file(AssemblerState &st, std::string_view name,
                                     std::initializer_list<RunFile> against,
                                     const SideFileNames &side) {
  // Where the name leads is asked once; it does not change meanwhile.
  const FileId id = st.host.file_id(name);
  // Another output: one that may not exist yet.
  auto is_output = [&](std::string_view other) {
    // An empty name is an output not asked for, so it never matches. Equal names settle the
    // question without asking the host.
    return !other.empty() &&
           (name == other || st.host.same_file(name, id, other, st.host.file_id(other)));
  };
  for (const RunFile file : against) {
    bool replaced = false;
    switch (file) {
    case RunFile::source:
      // Unnamed sources are passed over. Identities count only when id.known holds, so that two
      // unknown ones are not taken for the same file.
      for (const SourceRecord &source : st.sources)
        replaced = replaced ||
                   (!source.name.empty() && (name == source.name || (id.known && id == source.id)));
      break;
    case RunFile::opcode_table:
      // Compared by identity alone, so a name whose identity is unknown never matches the table.
      replaced = id.known && id == st.opcode_file_id;
      break;
    case RunFile::object:
      replaced = is_output(st.file_names[2].view());
      break;
    case RunFile::listing:
      replaced = is_output(st.file_names[3].view());
      break;
    case RunFile::label_file:
      replaced = is_output(side.labels);
      break;
    case RunFile::dependency_file:
      replaced = is_output(side.deps);
      break;
    }
    if (replaced)
      return file;
  }
  return std::nullopt;
}

} // namespace chain65
