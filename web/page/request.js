// How a run is asked for. The switches of the assembler's dialogue are its
// answers: with all of them on and a main file named BASE.asm the run is the
// command line `chain65 BASE`, which answers them all with yes; otherwise the
// run holds the dialogue and the page types the answers. Options of the
// command line (entries with a `parameter`) stand in front of the base name,
// or alone when the dialogue asks for the names.

// The options: the dialogue's switches in the order of its questions, then
// those of the command line. `download`: the extension the object file is
// offered with.
export const OPTIONS = [
  { id: 'listing', label: 'Listing', title: 'Write the listing', dialogue: 'list', initial: true },
  { id: 'symbols', label: 'Symbols', title: 'Write the symbol tables', dialogue: 'symbols', initial: true },
  {
    id: 'console',
    label: 'Listing to console',
    title: 'Write the listing and the symbol tables to the console instead of the listing file',
    dialogue: 'console',
    initial: false,
  },
  {
    id: 'prg',
    label: '--prg',
    title: 'Start the object file with its load address, as a Commodore 64 PRG file',
    help: 'the object starts with its two-byte load address, as a Commodore 64 PRG file',
    parameter: '--prg',
    download: '.prg',
    initial: false,
  },
  {
    id: 'warnings',
    label: '-W',
    title: 'Diagnostics on standard error, with the file, line and column',
    help: 'every error and warning with its file, line and column; the object, listing and console stay the same',
    parameter: '-W',
    initial: true,
  },
];

// The initial choice of every option, by id.
export function initialChoices(options = OPTIONS) {
  return Object.fromEntries(options.map((o) => [o.id, o.initial]));
}

// The longest name the assembler keeps.
export const NAME_CAPACITY = 12;

// The run for a main file and the chosen options: the parameters, the console
// input (a byte string), the names of the object and listing files, the name
// to offer the object for download under, and the command as a person would
// type it.
export function runRequest(mainName, choices, options = OPTIONS) {
  const dot = mainName.lastIndexOf('.');
  const base = dot > 0 ? mainName.slice(0, dot) : mainName;
  const on = (kind) => options.some((o) => o.dialogue === kind && choices[o.id]);
  const list = on('list');
  const symbols = on('symbols');
  const toDisk = !on('console');
  const parameters = options.filter((o) => o.parameter && choices[o.id]).map((o) => o.parameter);
  const download = options.find((o) => o.download && choices[o.id])?.download ?? '.obj';
  const name = (s) => s.slice(0, NAME_CAPACITY);
  const commandLine = list && symbols && toDisk && /^[^.]{1,8}\.asm$/i.test(mainName);
  if (commandLine) {
    if (base.startsWith('-')) parameters.push('--'); // a name, not an option
    parameters.push(base);
    return {
      parameters,
      input: '',
      objectName: name(base + '.obj'),
      listingName: name(base + '.lst'),
      downloadName: base + download,
      command: ['chain65', ...parameters].join(' '),
    };
  }
  const yes = (flag) => (flag ? 'Y' : 'N');
  const answers = [name(mainName), name(base + '.obj'), name(base + '.lst'), yes(toDisk), yes(symbols), yes(list)];
  return {
    parameters,
    input: answers.map((a) => a + '\r\n').join(''),
    objectName: answers[1],
    listingName: answers[2],
    downloadName: base + download,
    command: ['chain65', ...parameters].join(' ') + ', answering ' + answers.join(' / '),
  };
}
