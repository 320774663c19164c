// chain65: a one-pass cross-assembler for the MOS 6502.
#include "host/host.h"
#include "run/run.h"

int main(int argc, char **argv) {
  chain65::prepare_process();
  chain65::catch_keyboard_break();
  chain65::StandardConsole console;
  chain65::RunRequest request;
  // argv[0] is left out of the parameters; it serves below to find the program directory, with
  // null passed when argc is 0.
  for (int i = 1; i < argc; ++i)
    request.parameters.emplace_back(argv[i]);
  request.console = &console;
  request.program_directory = chain65::program_directory(argc > 0 ? argv[0] : nullptr);
  return chain65::run_assembler(request);
}
