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
