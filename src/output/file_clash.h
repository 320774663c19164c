// The one rule by which no output of a run replaces one of the run's inputs
// or another of its outputs: the object file and the listing at set-up, the
// label and dependency files at the end. An output replaces a file when its
// name is that file's, or leads to where that file lives (a name the
// case-blind search found a source under included), or, for a file not
// made yet, to the same place in the same directory.
#pragma once

#include <optional>
#include <string_view>

namespace chain65 {

struct AssemblerState;

// The files of a run that an output is held against.
enum class RunFile { source, opcode_table, object, listing, label_file, dependency_file };

// The names of the side files asked for, "" for one that is not.
struct SideFileNames {
  std::string_view labels;
  std::string_view deps;
};

// The run's file as a refusal names it: "source file", "opcode table", ...
std::string_view run_file_name(RunFile file);

// The first of `against` that an output named `name` would replace, or none;
// `side` names the side files, for label_file and dependency_file.
std::optional<RunFile> replaced_file(AssemblerState &st, std::string_view name,
                                     std::initializer_list<RunFile> against,
                                     const SideFileNames &side = {});

} // namespace chain65
