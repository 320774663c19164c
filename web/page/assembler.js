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

  // The object formats the assembler writes, by the names --format takes.
  async objectFormats() {
    if (this.instance === null) this.instance = await this.freshInstance();
    return textAt(this.instance, this.instance._chain65_object_formats()).split(', ');
  }

  // Runs the assembler over the files ({name, raw}) with the parameters and
  // the console input (a byte string). Returns {status, meaning, console,
  // errors, files}: the exit status and what it means, standard output and
  // standard error, and every file of the run's directory afterwards (name
  // to bytes); status null with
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
      if (status !== 0) this.instance = null;
      return { status, meaning, console, errors, files: out };
    } catch (error) {
      this.instance = null;
      const none = new Uint8Array();
      return { status: null, broke: String(error), console: none, errors: none, files: {} };
    }
  }
}

// The text ended by a NUL at `at` of the module's memory.
function textAt(m, at) {
  let end = at;
  while (m.HEAPU8[end] !== 0) end++;
  return String.fromCharCode(...m.HEAPU8.subarray(at, end));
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
