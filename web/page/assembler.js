// The assembler in the page: the WebAssembly module, compiled once, and an
// instance of it that runs in its own in-memory file system. An instance is
// used again after a run that wrote its object file; after any other run,
// or a run that broke off, the next run gets a fresh one, so nothing a failed
// run left behind can reach a later run.

import { textToBytes } from './bytes.js';

const DIRECTORY = '/work';

export class Assembler {
  // `wasm`: the module's bytes; `createModule`: Emscripten's factory.
  constructor(wasm, createModule) {
    this.compiled = WebAssembly.compile(wasm);
    this.createModule = createModule;
    this.instance = null;
    this.instances = 0; // how many were made, for the tests
  }

  async freshInstance() {
    const compiled = await this.compiled;
    const instance = await this.createModule({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((made) => receive(made, compiled));
        return {};
      },
      print() {},
      printErr() {},
    });
    instance.FS.mkdir(DIRECTORY);
    this.instances++;
    return instance;
  }

  // The module's editing services (tokens, alignment), on an instance of
  // their own that no run touches, given the opcode table's mnemonics.
  async tools(optable) {
    if (!this.toolInstance) {
      const m = await this.freshInstance();
      withText(m, optable, (at, n) => m._chain65_use_opcode_table(at, n));
      this.toolInstance = m;
    }
    return new EditorTools(this.toolInstance);
  }

  // The page's 6502, on the editing services' instance, which no run touches.
  async machine(optable) {
    await this.tools(optable);
    return new PageMachine(this.toolInstance);
  }

  // The object formats the assembler writes, by the names --format takes.
  async objectFormats() {
    if (this.instance === null) this.instance = await this.freshInstance();
    return textAt(this.instance, this.instance._chain65_object_formats()).split(', ');
  }

  // Runs the assembler over the files ({name, raw}) with the parameters and
  // the console input (a byte string). Returns {status, meaning, console,
  // errors, files, report}: the exit status and what it means, standard
  // output and standard error, every file of the run's directory afterwards
  // (name to bytes), and what the run found ({assembled, sources: [{name,
  // firstLine}], origin, start, diagnostics: [{file, line, column, severity,
  // kind, text}]}, the diagnostics those of standard error); status null with
  // `broke` when the module broke off, which a correct program never makes it do.
  async run({ files, parameters, input }) {
    if (this.instance === null) this.instance = await this.freshInstance();
    const m = this.instance;
    try {
      for (const name of m.FS.readdir(DIRECTORY))
        if (name !== '.' && name !== '..') m.FS.unlink(`${DIRECTORY}/${name}`);
      for (const f of files) m.FS.writeFile(`${DIRECTORY}/${f.name}`, textToBytes(f.raw));
      const status = call(m, DIRECTORY, parameters, input);
      const at = m._chain65_console_data();
      const console = m.HEAPU8.slice(at, at + m._chain65_console_size());
      const errorsAt = m._chain65_error_data();
      const errors = m.HEAPU8.slice(errorsAt, errorsAt + m._chain65_error_size());
      const out = {};
      for (const name of m.FS.readdir(DIRECTORY))
        if (name !== '.' && name !== '..') out[name] = m.FS.readFile(`${DIRECTORY}/${name}`);
      const meaning = textAt(m, m._chain65_status_meaning(status));
      const report = JSON.parse(textAt(m, m._chain65_report()));
      if (status !== 0) this.instance = null;
      return { status, meaning, console, errors, files: out, report };
    } catch (error) {
      this.instance = null;
      const none = new Uint8Array();
      return { status: null, broke: String(error), console: none, errors: none, files: {} };
    }
  }
}

// The assembler's own reading of source text for the editor.
class EditorTools {
  constructor(m) {
    this.m = m;
  }

  // One kind letter for each character of `text` (a byte string): L label,
  // M mnemonic, D directive, U an unknown operation, N number, S string,
  // Y symbol, P sign, C comment, I ignored, a blank for none; line ends kept.
  tokenKinds(text) {
    const m = this.m;
    return withText(m, text, (at, n) => {
      const out = m._chain65_token_kinds(at, n);
      return bytesAsText(m.HEAPU8.subarray(out, out + m._chain65_result_size()));
    });
  }

  // The text with every line re-spaced to the label, operation and operand
  // columns where that keeps what it assembles to.
  alignText(text) {
    const m = this.m;
    return withText(m, text, (at, n) => {
      const out = m._chain65_align_text(at, n);
      return bytesAsText(m.HEAPU8.subarray(out, out + m._chain65_result_size()));
    });
  }
}

// How a slice of a simulated run ended, by the module's codes.
const SLICE_ENDS = ['budget', 'finished', 'illegal', 'breakpoint', 'jump-to-self'];

// The 6502 of the module (page_machine.cpp): the object loaded as
// chain65-sim loads a flat image, run in slices of a cycle budget.
class PageMachine {
  constructor(m) {
    this.m = m;
  }

  // A fresh machine with `bytes` at `load` and PC at `start`.
  load(bytes, load, start) {
    const m = this.m;
    const at = m._malloc(Math.max(bytes.length, 1));
    m.HEAPU8.set(bytes, at);
    try {
      m._chain65_machine_load(at, bytes.length, load, start);
    } finally {
      m._free(at);
    }
  }

  // Runs for `budget` cycles at most, and up to the address `to` when one
  // is given: 'budget' when it goes on, else how it stopped.
  run(budget, to = 0x10000) {
    return SLICE_ENDS[this.m._chain65_machine_run(budget, to)];
  }

  // One instruction (or the character output at $FFD2); how it ended.
  step() {
    return SLICE_ENDS[this.m._chain65_machine_step()];
  }

  // {a, x, y, sp, p, pc, cycles}, or null before a load.
  registers() {
    const at = this.m._chain65_machine_registers();
    if (at === 0) return null;
    const r = new Uint32Array(this.m.HEAPU8.buffer, at, 8);
    return { a: r[0], x: r[1], y: r[2], sp: r[3], p: r[4], pc: r[5], cycles: r[6] + r[7] * 2 ** 32 };
  }

  // The 64 KiB of memory (a view, good until the module's memory grows).
  memory() {
    const at = this.m._chain65_machine_memory();
    return at === 0 ? null : this.m.HEAPU8.subarray(at, at + 0x10000);
  }

  // What the program wrote through $FFD2 since the last call.
  output() {
    return textAt(this.m, this.m._chain65_machine_output());
  }

  // The names the disassembly writes, from [[name, value], ...].
  names(symbols) {
    const text = symbols.map(([name, value]) => `al C:${value.toString(16).padStart(4, '0')} .${name}\n`).join('');
    withText(this.m, text, (at, n) => this.m._chain65_machine_names(at, n));
  }

  // `lines` instructions from `from` on, one a line: address, bytes, text.
  disassembly(from, lines) {
    return textAt(this.m, this.m._chain65_machine_disassembly(from, lines));
  }

  breakpoint(address, on) {
    this.m._chain65_machine_breakpoint(address, on ? 1 : 0);
  }

  // The mnemonic and length of an opcode; '' and 0 for an undocumented one.
  opcode(code) {
    return { name: textAt(this.m, this.m._chain65_opcode_name(code)), bytes: this.m._chain65_opcode_bytes(code) };
  }
}

// Bytes as a byte string, in pieces that a call's arguments can hold.
function bytesAsText(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return text;
}

// Calls `use(at, size)` with a byte string copied into the module's memory.
function withText(m, text, use) {
  const bytes = textToBytes(text);
  const at = m._malloc(Math.max(bytes.length, 1));
  m.HEAPU8.set(bytes, at);
  try {
    return use(at, bytes.length);
  } finally {
    m._free(at);
  }
}

// The text ended by a NUL at `at` of the module's memory.
function textAt(m, at) {
  let end = at;
  while (m.HEAPU8[end] !== 0) end++;
  return bytesAsText(m.HEAPU8.subarray(at, end));
}

// Calls the run with its arguments copied into the module's memory.
function call(m, directory, parameters, input) {
  const pieces = [directory + '\0', parameters.map((p) => p + '\n').join('') + '\0', input];
  const pointers = pieces.map((text) => {
    const bytes = textToBytes(text);
    const at = m._malloc(Math.max(bytes.length, 1));
    m.HEAPU8.set(bytes, at);
    return at;
  });
  try {
    return m._chain65_run(pointers[0], pointers[1], pointers[2], pieces[2].length);
  } finally {
    pointers.forEach((at) => m._free(at));
  }
}
