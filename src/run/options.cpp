/*
 * Turns the command line into an Options value, and holds the help and version texts and the rule
 * for the base name. parse_options walks the parameters once, passes each option to take_option
 * and gathers the rest as names. A problem travels back as text, with "" for success; nothing is
 * printed here, and run_assembler writes the line and ends the run. --prg and --format are
 * reconciled after the last parameter, since either may come first.
 */
#include "run/options.h"

#include "base/short_string.h"

namespace chain65 {

namespace {

// The value of `--name=VALUE` when `parameter` is that option, else nullptr.
const char *value_of(const std::string &parameter, std::string_view name) {
  // The name must be followed directly by '='. For "--map=a.dbg" the name has 5 characters, index
  // 5 is '=', and the value starts at index 6.
  if (parameter.size() <= name.size() || parameter.compare(0, name.size(), name) != 0 ||
      parameter[name.size()] != '=')
    return nullptr;
  // Points into `parameter`, so it is good only while that string lives unchanged; take_option
  // copies a file name at once.
  return parameter.c_str() + name.size() + 1;
}

std::string needs_a_file(std::string_view name) {
  return "chain65: option '" + std::string(name) + "' needs a file name: " + std::string(name) +
         "=FILE";
}

// Takes --format=NAME; the last one given counts.
std::string take_format(std::string_view name, Options &options) {
  // The match is exact, so "PRG" is refused where "prg" is taken.
  const ObjectFormatEntry *entry = find_object_format(name);
  if (entry == nullptr)
    return "chain65: unknown object format '" + std::string(name) +
           "' (the formats: " + object_format_names() + ")";
  // Tells an explicit --format=bin from the default, so that it clashes with --prg as the other
  // formats do.
  options.format_given = true;
  options.format = entry->format;
  return {};
}

// Takes one option; returns "" or what is wrong with it.
std::string take_option(const std::string &p, Options &options) {
  // The forms without a value are tested before value_of: for "--labels=" it would return a
  // pointer to an empty text, not nullptr, and write_side_files would take the file as not asked
  // for. Short options cannot be joined: "-hV" is unknown.
  if (p == "-h" || p == "--help")
    options.help = true;
  else if (p == "-V" || p == "--version")
    options.version = true;
  else if (p == "-W" || p == "--warnings")
    options.warnings = true;
  else if (p == "--strict")
    options.warnings = options.strict = true;
  else if (p == "--prg")
    options.prg = true;
  else if (p == "--labels" || p == "--labels=")
    return needs_a_file("--labels");
  else if (p == "--deps" || p == "--deps=")
    return needs_a_file("--deps");
  else if (p == "--map" || p == "--map=")
    return needs_a_file("--map");
  else if (p == "--format" || p == "--format=")
    return "chain65: option '--format' needs a format name: --format=NAME (" +
           object_format_names() + ")";
  else if (const char *file = value_of(p, "--labels"))
    options.labels_file = file;
  else if (const char *file = value_of(p, "--deps"))
    options.deps_file = file;
  else if (const char *file = value_of(p, "--map"))
    options.map_file = file;
  else if (const char *name = value_of(p, "--format"))
    return take_format(name, options);
  else
    return "chain65: unknown option '" + p + "' (chain65 --help lists them)";
  return {};
}

} // namespace

std::string parse_options(const std::vector<std::string> &parameters, Options &options) {
  bool options_ended = false;
  for (const std::string &p : parameters) {
    // An empty parameter and a lone '-' are names too. After "--", even a second "--" is one.
    if (options_ended || p.size() < 2 || p[0] != '-') {
      options.names.push_back(p);
    } else if (p == "--") {
      options_ended = true;
    } else if (std::string problem = take_option(p, options); !problem.empty()) {
      // The first problem ends the reading with `options` partly filled. It also wins over an
      // earlier --help, which run_assembler looks at only after a clean parse.
      return problem;
    }
  }
  if (options.prg) {
    // Only the last --format is compared, so --format=ihex --format=prg --prg passes.
    if (options.format_given && options.format != ObjectFormat::prg)
      return "chain65: --prg and --format=" + std::string(object_format(options.format).name) +
             " ask for two object formats (--prg is --format=prg)";
    // The run goes by `format` alone from here on; `prg` is not looked at again.
    options.format = ObjectFormat::prg;
  }
  return {};
}

std::string usage_text() {
  // The format names are spelled out here, while the error messages take them from
  // object_format_names(); a change to the table needs one here as well.
  return "usage: chain65 [OPTION]... [--] BASE\n"
         "       chain65 [OPTION]...          (asks for the names on the console)\n"
         "Assembles BASE.asm, and the files it APPENDs, into the object file BASE.obj\n"
         "and the listing BASE.lst; a BASE that ends in .asm is taken without it.\n"
         "\n"
         "  -h, --help         print this help and end\n"
         "  -V, --version      print the version and end\n"
         "  -W, --warnings     diagnostics on standard error, FILE:LINE:COL: as editors\n"
         "                     read them: every error, failed file operations, and\n"
         "                     warnings on sources that assemble to what they may not mean\n"
         "      --strict       as -W, and a run with a warning ends with exit status 1\n"
         "      --labels=FILE  write the symbols for the VICE monitor (al C:XXXX .NAME)\n"
         "      --deps=FILE    write a make rule: object and listing depend on the sources\n"
         "                     and optable.dat read\n"
         "      --map=FILE     write the debug map: each statement's address, bytes, cycles,\n"
         "                     file and line, and each symbol's value, file and line\n"
         "      --prg          start the object file with its load address, as a C64 PRG\n"
         "      --format=NAME  the object file's format, at the load address --prg writes:\n"
         "                     bin (the default), prg (as --prg), ihex (Intel HEX),\n"
         "                     mos (MOS Technology hex), srec (Motorola S-record),\n"
         "                     xex (Atari DOS binary), apple2 (Apple II DOS 3.3 binary)\n"
         "  --                 end the options: a BASE may then begin with '-'\n"
         "\n"
         "optable.dat is read from the current directory, or else the one installed with\n"
         "chain65. Exit status: 0 written; 1 an assembly error (or a warning under\n"
         "--strict); 2-5 and 101-162 a failed file operation; 64 a wrong command line;\n"
         "200 a division by zero; 255 Ctrl-C. man chain65 tells the rest.\n";
}

std::string version_text() {
  // CHAIN65_VERSION must expand to a string literal, as it is joined to its neighbours at compile
  // time.
  return "chain65 " CHAIN65_VERSION "\n";
}

std::string_view base_name_of(std::string_view parameter) {
  constexpr std::string_view suffix = ".ASM";
  // With <= a parameter that is just ".asm" stays whole instead of leaving an empty base name.
  if (parameter.size() <= suffix.size())
    return parameter;
  const std::string_view end = parameter.substr(parameter.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (upper_char(end[i]) != suffix[i])
      return parameter;
  // One ending is taken off: "game.Asm" gives "game", and "a.asm.asm" gives "a.asm". The result is
  // a view into the caller's text, which set_up_files copies before adding its own endings.
  return parameter.substr(0, parameter.size() - suffix.size());
}

} // namespace chain65
