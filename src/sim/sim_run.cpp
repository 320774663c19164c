#include "sim/sim_run.h"

#include <memory>
#include <string>
#include <vector>

#include "base/numeric_text.h"
#include "base/run_end.h"
#include "cpu/machine.h"
#include "cpu/step.h"
#include "disasm/disassembler.h"
#include "sim/paravirt.h"
#include "sim/program_image.h"
#include "sim/trace.h"

namespace chain65 {

namespace {

// The lowest address at which the runner does anything itself.
constexpr std::uint16_t lowest_hook = char_out_address;

std::string hex_word(std::uint16_t value) {
  std::string text("$");
  text.append(hex_pair(static_cast<std::uint8_t>(value >> 8)), 2);
  return text.append(hex_pair(static_cast<std::uint8_t>(value)), 2);
}

struct Run {
  Machine &m;
  Paravirt &pv;
  const LoadedProgram &program;
  const SimStreams &streams;
  const StepObserver &observer;
  const AddressNames &names; // for the trace
  const DebugMap &map;       // for the trace
  std::string trace;         // trace lines not yet written to streams.err
  // The cycle count before the instruction last run: sim65 does not count
  // the JSR (or JMP) that reaches the exit call, nor do we.
  std::uint64_t cycles_before = 0;
};

// What the runner does at PC when it is one of its addresses: true when the
// run has ended there.
bool at_hook(Run &run) {
  Machine &m = run.m;
  if (m.pc >= paravirt_first && m.pc <= paravirt_last) {
    paravirt_call(m, run.pv);
    if (run.pv.exited)
      m.cycles = run.cycles_before;
    return run.pv.exited;
  }
  if (run.program.kind == ImageKind::sim65)
    return false;
  if (m.pc == char_out_address) {
    std::fputc(m.a == 13 ? '\n' : m.a, run.streams.out);
    return_from_call(m);
    return false;
  }
  if (m.pc == image_return_address) {
    run.pv.exited = true;
    run.pv.exit_status = 0;
    return true;
  }
  return false;
}

// The size past which the trace lines held are written out: a write for
// each line would cost more than the run.
constexpr std::size_t trace_buffer_size = 1 << 16;

// Writes out the trace lines held, before anything else reaches the streams.
template <bool traced> void flush_trace(Run &run) {
  if constexpr (traced) {
    std::fwrite(run.trace.data(), 1, run.trace.size(), run.streams.err);
    run.trace.clear();
  }
}

// Runs until the program ends; the exit status. The traced loop is a
// separate instance, so that a run without --trace pays nothing for it.
template <bool traced> int run_loop(Run &run, const SimOptions &options) {
  Machine &m = run.m;
  const std::uint64_t limit = options.max_cycles;
  for (;;) {
    const std::uint16_t pc = m.pc;
    if (pc >= lowest_hook) {
      // A call may write to the program's streams.
      flush_trace<traced>(run);
      if (at_hook(run))
        return run.pv.exit_status;
    }
    run.cycles_before = m.cycles;
    if constexpr (traced) {
      append_trace_line(run.trace, m, run.names, run.map);
      if (run.trace.size() >= trace_buffer_size)
        flush_trace<traced>(run);
    }
    if (step(m) != StepStatus::ok) {
      flush_trace<traced>(run);
      std::fprintf(run.streams.err, "chain65-sim: %s\n", illegal_opcode_text(m).c_str());
      return simulator_error_status;
    }
    if (run.observer.after_step != nullptr) [[unlikely]]
      run.observer.after_step(run.observer.context, m, pc);
    if (limit != 0 && m.cycles >= limit) {
      flush_trace<traced>(run);
      std::fprintf(run.streams.err, "chain65-sim: Maximum number of cycles reached.\n");
      return max_cycles_status;
    }
    if (m.pc == pc && options.stop_on_loop) {
      flush_trace<traced>(run);
      std::fflush(run.streams.out);
      std::fprintf(run.streams.err, "stopped at %s: jump to itself after %llu cycles\n",
                   hex_word(pc).c_str(), static_cast<unsigned long long>(m.cycles));
      return success_status;
    }
  }
}

} // namespace

int run_simulation(const SimOptions &options, const SimStreams &streams,
                   const StepObserver &observer) {
  auto machine = std::make_unique<Machine>();
  Machine &m = *machine;
  LoadedProgram program;
  try {
    program = load_program(m, options, streams.err);
  } catch (const RunEnd &end) {
    return end.status;
  }
  std::vector<std::string> argv{options.file};
  argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
  Paravirt pv =
      make_paravirt(program.c_stack_pointer, std::move(argv), streams.in, streams.out, streams.err);
  AddressNames names;
  DebugMap map;
  try {
    if (!options.labels.empty())
      names = read_label_file(options.labels, streams.err);
    if (!options.map.empty())
      map = read_debug_map(options.map, streams.err);
  } catch (const RunEnd &end) {
    return end.status;
  }
  // The label file's names first, then the map's symbols.
  names.merge(map.symbols);
  if (options.disassemble) {
    // A record file's bytes may run past $FFFF on to $0000, as addresses do.
    std::vector<std::uint8_t> image(program.size);
    for (std::size_t i = 0; i < image.size(); ++i)
      image[i] = m.memory[static_cast<std::uint16_t>(program.load + i)];
    const std::string text = disassemble_image(image, program.load);
    std::fwrite(text.data(), 1, text.size(), streams.out);
    if (std::fflush(streams.out) != 0 || std::ferror(streams.out)) {
      std::fprintf(streams.err, "chain65-sim: cannot write the disassembly\n");
      return simulator_error_status;
    }
    return success_status;
  }
  Run run{m, pv, program, streams, observer, names, map, {}};
  const int status = options.trace ? run_loop<true>(run, options) : run_loop<false>(run, options);
  close_files(pv);
  std::fflush(streams.out);
  if (options.cycles)
    std::fprintf(streams.err, "%llu cycles\n", static_cast<unsigned long long>(m.cycles));
  return status;
}

} // namespace chain65
