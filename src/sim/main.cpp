// chain65-sim: runs 6502 programs on a simulated NMOS 6502.
#include <cstdio>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "host/binary_streams.h"
#include "sim/sim_options.h"
#include "sim/sim_run.h"

#ifndef CHAIN65_VERSION
#define CHAIN65_VERSION "unknown"
#endif

int main(int argc, char **argv) {
  // The program's output is bytes: no line end may be translated.
  chain65::use_binary_standard_streams();
  std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
  chain65::SimOptions options;
  try {
    options = chain65::parse_sim_options(parameters, stderr);
  } catch (const chain65::RunEnd &end) {
    return end.status;
  }
  if (options.help) {
    std::fputs(chain65::sim_usage_text().data(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("chain65-sim %s\n", CHAIN65_VERSION);
    return 0;
  }
  return chain65::run_simulation(options, {stdin, stdout, stderr});
}
