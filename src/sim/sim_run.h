// A run of chain65-sim: the program loaded, run on the core until it ends,
// and the exit status that says how it ended.
#pragma once

#include <cstdint>
#include <cstdio>

#include "cpu/machine.h"
#include "sim/sim_options.h"

namespace chain65 {

// Exit status of a run that reached the --max-cycles limit, as sim65's.
inline constexpr int max_cycles_status = 126;

// The streams of a run: the program's standard streams, where the
// simulator's own messages also go (to err).
struct SimStreams {
  std::FILE *in;
  std::FILE *out;
  std::FILE *err;
};

// Called after each instruction run with the address it ran at: for tests
// that watch a run (null in the program).
struct StepObserver {
  void *context = nullptr;
  void (*after_step)(void *context, const Machine &m, std::uint16_t pc) = nullptr;
};

// Runs the program that `options` names and returns the exit status: the
// program's own, max_cycles_status, or an error's (usage_status,
// simulator_error_status), each error with one line on streams.err.
int run_simulation(const SimOptions &options, const SimStreams &streams,
                   const StepObserver &observer = {});

} // namespace chain65
