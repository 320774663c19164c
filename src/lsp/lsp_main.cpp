// chain65-lsp: the language server, over standard input and output.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/console.h"
#include "host/host.h"
#include "lsp/framing.h"
#include "lsp/server.h"
#include "service/language_service.h"

namespace {

constexpr const char *usage =
    "Usage: chain65-lsp [--help] [--version]\n"
    "The Language Server Protocol over standard input and output for sources of the\n"
    "chain65 assembler: an editor starts it and speaks to it; it writes no file.\n";

} // namespace

int main(int argc, char **argv) {
  chain65::prepare_process();
  chain65::StandardConsole console;
  for (int i = 1; i < argc; ++i) {
    // An empty text marks an unknown option, as both known ones give some. Each path through the
    // body returns, so only the first argument counts.
    const std::string text = std::strcmp(argv[i], "--version") == 0
                                 ? std::string("chain65-lsp ") + CHAIN65_VERSION + "\n"
                             : std::strcmp(argv[i], "--help") == 0 ? std::string(usage)
                                                                   : std::string();
    if (text.empty()) {
      const std::string problem =
          std::string("chain65-lsp: unknown option '") + argv[i] + "'\n" + usage;
      console.write_error(problem.data(), problem.size());
      return 64;
    }
    return console.write(text.data(), text.size()) ? 0 : 1;
  }
  chain65::service::LanguageService service(chain65::program_directory(argc > 0 ? argv[0] : ""));
  bool output_failed = false;
  // Writes each message framed. Once a write fails, output_failed stays set and the short circuit
  // skips further writes, while the loop below ends before it reads again.
  chain65::lsp::Server server(service, [&](const std::string &body) {
    const std::string message = chain65::lsp::frame(body);
    output_failed = output_failed || !console.write(message.data(), message.size());
  });
  chain65::lsp::MessageReader reader(console);
  std::string body;
  // The client closing either end ends the session cleanly.
  while (!server.exited() && !output_failed) {
    const auto got = reader.next(body);
    if (got == chain65::lsp::MessageReader::Result::end)
      return 1;
    if (got == chain65::lsp::MessageReader::Result::malformed)
      server.malformed_header();
    else
      server.handle(body);
    // Diagnostics wait while more input is buffered, so a burst of changes to one file can be
    // checked once, after the last of them, instead of after each.
    if (!reader.message_waiting())
      server.publish_pending();
  }
  // Reached after an exit message or a failed write; input that ends before either has returned 1
  // above already.
  return output_failed ? 1 : server.exit_status();
}
