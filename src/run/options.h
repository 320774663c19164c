// The command line: the options, wherever they stand among the parameters,
// and the parameters that are no options. A parameter that begins with '-'
// (and is more than the '-' alone) is an option; "--" ends the options, and
// every parameter after it is a name. The first name is the base name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/object_formats.h"

namespace chain65 {

struct Options {
  bool help = false;                       // -h, --help
  bool version = false;                    // -V, --version
  bool warnings = false;                   // -W, --warnings (and --strict)
  bool strict = false;                     // --strict
  bool prg = false;                        // --prg
  bool format_given = false;               // --format=NAME, and which
  ObjectFormat format = ObjectFormat::bin; // the object file's format, prg with --prg
  std::string labels_file;                 // --labels=FILE
  std::string deps_file;                   // --deps=FILE
  std::string map_file;                    // --map=FILE
  std::vector<std::string> names;          // the parameters that are no options, in order
};

// Reads the parameters into `options`; returns "" or the one line that tells
// what is wrong with them (without its line end).
std::string parse_options(const std::vector<std::string> &parameters, Options &options);

// The text of --help and of --version, each line ending in LF.
std::string usage_text();
std::string version_text();

// The base name as given, or without a last ".asm" in any case of letters.
std::string_view base_name_of(std::string_view parameter);

} // namespace chain65
