// The Run pane: the object of the last good run on the page's 6502, run in
// slices of a cycle budget a frame, so that the page never freezes; the
// registers with each change marked, the cycles in all and in the last run
// or step, the character output ($FFD2), the 32x32 screen at $0200-$05FF with
// the last key at $FF, a memory view and the instruction at PC.

// easy6502's sixteen colours, by the low four bits of a screen byte.
const PALETTE = [
  '#000000', '#ffffff', '#880000', '#aaffee', '#cc44cc', '#00cc55', '#0000aa', '#eeee77',
  '#dd8855', '#664400', '#ff7777', '#333333', '#777777', '#aaff66', '#0088ff', '#bbbbbb',
];
const SCREEN = 0x0200;
const KEY = 0x00ff;
const FLAGS = 'NV-BDIZC';

const hex = (n, width) => n.toString(16).toUpperCase().padStart(width, '0');

// What a stop says, by how the slice ended.
function stopText(end, r) {
  const at = `$${hex(r.pc, 4)}`;
  switch (end) {
    case 'finished':
      return `The program returned after ${r.cycles} cycles.`;
    case 'illegal':
      return `Stopped: illegal opcode at ${at}, after ${r.cycles} cycles.`;
    case 'breakpoint':
      return `Stopped at the breakpoint at ${at}.`;
    case 'jump-to-self':
      return `Stopped at ${at}: it jumps to itself, after ${r.cycles} cycles.`;
    default:
      return `Stopped at ${at}.`;
  }
}

export class RunPane {
  // `$`: the page's element lookup; `machine`: the module's PageMachine;
  // `program()`: the object of the last good run as {bytes, origin}, or
  // null; `hooks.loaded()` after each load (the breakpoints go in then),
  // `hooks.stopped(pc)` when a run stops or steps.
  constructor($, machine, program, hooks) {
    this.$ = $;
    this.machine = machine;
    this.program = program;
    this.hooks = hooks;
    this.loaded = null; // the program the machine holds
    this.frame = 0; // the animation frame of a run, 0 when stopped
    this.before = null; // the registers at the last view, to mark changes
    this.startedAt = 0; // the cycles when the last run or step began
    this.output = '';
    $('run-go').addEventListener('click', () => this.go());
    $('run-stop').addEventListener('click', () => this.stop('Stopped.'));
    $('run-step').addEventListener('click', () => this.step());
    $('run-over').addEventListener('click', () => this.stepOver());
    $('run-cursor').addEventListener('click', () => this.runToCursor());
    $('run-reset').addEventListener('click', () => this.reset());
    $('run-address').addEventListener('change', () => this.show());
    $('run-screen').addEventListener('keydown', (e) => this.key(e));
  }

  // True when the machine holds the last good run's program, loading it
  // afresh when that has changed; false when there is none.
  ready() {
    const program = this.program();
    if (!program) {
      this.say('Assemble a program without errors first.');
      return false;
    }
    if (this.loaded !== program) this.load(program);
    return true;
  }

  load(program) {
    this.machine.load(program.bytes, program.origin, program.origin);
    this.loaded = program;
    this.hooks.loaded();
    this.output = '';
    this.before = null;
    this.shown = null; // a fresh memory: nothing changed yet
    this.startedAt = 0;
    this.show();
  }

  reset() {
    this.stop();
    const program = this.program();
    if (!program) return this.say('Assemble a program without errors first.');
    this.load(program);
    this.say(`Reset: PC at $${hex(program.origin, 4)}.`);
  }

  // Runs on, up to the address `to` when one is given.
  go(to = 0x10000) {
    if (this.frame || !this.ready()) return;
    this.$('run-go').disabled = true;
    this.$('run-stop').disabled = false;
    this.startedAt = this.machine.registers().cycles;
    this.say('Running…');
    const slice = () => {
      const end = this.machine.run(Number(this.$('run-speed').value), to);
      this.show();
      if (end === 'budget') this.frame = requestAnimationFrame(slice);
      else this.stop(stopText(end, this.machine.registers()));
    };
    this.frame = requestAnimationFrame(slice);
  }

  // Ends a run; `text` says why.
  stop(text) {
    if (this.frame) cancelAnimationFrame(this.frame);
    this.frame = 0;
    this.$('run-go').disabled = false;
    this.$('run-stop').disabled = true;
    const r = this.machine.registers();
    if (text) this.say(text);
    this.show();
    if (r) this.hooks.stopped(r.pc);
  }

  step() {
    if (this.frame || !this.ready()) return;
    this.startedAt = this.machine.registers().cycles;
    const end = this.machine.step();
    this.show();
    const r = this.machine.registers();
    this.say(end === 'budget' ? `Stepped to $${hex(r.pc, 4)}.` : stopText(end, r));
    this.hooks.stopped(r.pc);
  }

  // A JSR as one step: on to the instruction after it; any other, one step.
  stepOver() {
    if (this.frame || !this.ready()) return;
    const r = this.machine.registers();
    if (this.machine.memory()[r.pc] !== 0x20) return this.step();
    this.go((r.pc + 3) & 0xffff);
  }

  // On to the statement of the editor's caret line.
  runToCursor() {
    if (this.frame || !this.ready()) return;
    const to = this.hooks.cursorAddress();
    if (to === null) return this.say('The caret\'s line placed no bytes in the last good run.');
    this.go(to);
  }

  // The key pressed on the screen, at $FF as easy6502 has it.
  key(e) {
    const code = e.key.length === 1 ? e.key.charCodeAt(0) : { Enter: 13, Backspace: 8, Escape: 27 }[e.key];
    if (code === undefined || code > 255) return;
    const memory = this.machine.memory();
    if (!memory) return;
    memory[KEY] = code;
    e.preventDefault();
    if (!this.frame) this.show();
  }

  say(text) {
    this.$('run-state').textContent = text;
  }

  // The registers, the output, the screen, memory and the instruction at PC.
  show() {
    const r = this.machine.registers();
    const memory = this.machine.memory();
    if (!r || !memory) return;
    this.output += this.machine.output();
    this.$('run-output').textContent = this.output;
    const was = this.before;
    const mark = (name, text) => (was && was[name] !== r[name] ? `[${text}]` : ` ${text} `);
    const flags = [...FLAGS].map((f, i) => ((r.p >> (7 - i)) & 1 ? f : '.')).join('');
    this.$('run-registers').textContent =
      `${mark('a', `A=${hex(r.a, 2)}`)}${mark('x', `X=${hex(r.x, 2)}`)}${mark('y', `Y=${hex(r.y, 2)}`)}` +
      `${mark('sp', `SP=${hex(r.sp, 2)}`)}${mark('pc', `PC=${hex(r.pc, 4)}`)}${mark('p', `P=${flags}`)}\n` +
      ` cycles ${r.cycles} in all, ${r.cycles - this.startedAt} in the last run or step\n` +
      ` at PC: ${this.instructionAt(memory, r.pc)}`;
    this.before = r;
    this.paint(memory);
    this.showMemory(memory);
    this.$('run-disassembly').textContent = this.machine
      .disassembly(r.pc, 8)
      .split('\n')
      .filter((l) => l !== '')
      .map((l, i) => (i === 0 ? '> ' : '  ') + l)
      .join('\n');
  }

  instructionAt(memory, pc) {
    const { name, bytes } = this.machine.opcode(memory[pc]);
    const code = [...Array(Math.max(bytes, 1)).keys()].map((i) => hex(memory[(pc + i) & 0xffff], 2)).join(' ');
    return `$${hex(pc, 4)}  ${code.padEnd(9)} ${name || '(no 6502 instruction)'}`;
  }

  // The memory view, the bytes changed since it was last shown marked.
  showMemory(memory) {
    const { from, rows } = this.dump(memory);
    const before = this.shown?.from === from ? this.shown.bytes : null;
    const view = this.$('run-memory');
    view.replaceChildren();
    rows.forEach(({ at, bytes }, row) => {
      view.append(`${hex(at, 4)} `);
      bytes.forEach((b, i) => {
        const text = ` ${hex(b, 2)}`;
        if (before && before[row * 16 + i] !== b) {
          const mark = document.createElement('mark');
          mark.textContent = text;
          view.append(mark);
        } else {
          view.append(text);
        }
      });
      const chars = bytes.map((b) => (b >= 32 && b < 127 ? String.fromCharCode(b) : '.')).join('');
      view.append(`  |${chars}|\n`);
    });
    this.shown = { from, bytes: rows.flatMap((r) => r.bytes) };
  }

  paint(memory) {
    const canvas = this.$('run-screen');
    const g = canvas.getContext('2d');
    const size = canvas.width / 32;
    for (let i = 0; i < 1024; i++) {
      g.fillStyle = PALETTE[memory[SCREEN + i] & 15];
      g.fillRect((i % 32) * size, Math.floor(i / 32) * size, size, size);
    }
  }

  // Eight rows of sixteen bytes from the address asked for: $hex, decimal,
  // or a symbol of the program.
  dump(memory) {
    const text = this.$('run-address').value.trim();
    let asked = /^\$[0-9A-Fa-f]+$/.test(text) ? parseInt(text.slice(1), 16) : /^\d+$/.test(text) ? parseInt(text, 10) : NaN;
    if (Number.isNaN(asked)) asked = this.hooks.symbolValue(text) ?? 0;
    const from = asked & 0xfff0;
    const rows = [];
    for (let row = 0; row < 8; row++) {
      const at = (from + row * 16) & 0xffff;
      rows.push({ at, bytes: [...Array(16).keys()].map((i) => memory[(at + i) & 0xffff]) });
    }
    return { from, rows };
  }
}
