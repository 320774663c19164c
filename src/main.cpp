// chain65: a one-pass cross-assembler for the MOS 6502.
#include <csignal>
#include <unistd.h>

#include "base/run_end.h"
#include "host/host.h"
#include "run/run.h"

namespace {

// A keyboard break ends the run at once with status 255 and no message.
extern "C" void on_break(int) {
  _exit(chain65::interrupted_status);
}

} // namespace

int main(int argc, char **argv) {
  chain65::prepare_process();
  // A shell starts background commands with SIGINT ignored: keep it so.
  if (std::signal(SIGINT, on_break) == SIG_IGN)
    std::signal(SIGINT, SIG_IGN);
  chain65::StandardConsole console;
  chain65::RunRequest request;
  for (int i = 1; i < argc; ++i)
    request.parameters.emplace_back(argv[i]);
  request.console = &console;
  request.program_directory = chain65::program_directory(argc > 0 ? argv[0] : nullptr);
  return chain65::run_assembler(request);
}
