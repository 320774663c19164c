// What a workspace may hold, whichever way it comes in (the Name field, Load…,
// a share link, the browser's storage): file names the assembler opens, none
// of them the built-in table's or twice in any letter case, a main file that
// is one of them, and switches the page has. Every problem is a sentence for
// the person in front of the page.

import { NAME_CAPACITY, OPTIONS } from './request.js';

export const OPTABLE = 'optable.dat';

// A value as a message quotes it: a string in quotes with any character that
// would not show written as an escape, anything else as JSON, and cut short
// past 40 characters so that a hostile value cannot flood the message.
function quoted(value) {
  const text = String(JSON.stringify(value) ?? value);
  return text.length > 40 ? `${text.slice(0, 39)}…` : text;
}

// What is wrong with `name` for a source file beside the files named `others`
// (a name the same as one of them in any letter case is taken); null when
// nothing. The assembler opens names of 1 to NAME_CAPACITY printable ASCII
// characters without blanks, and a slash would name a folder, which it has not.
export function nameProblem(name, others = []) {
  if (typeof name !== 'string') return `A file name is text; ${quoted(name)} is not.`;
  if (name === '') return 'A file name cannot be empty.';
  if (name.length > NAME_CAPACITY)
    return `${quoted(name)} is ${name.length} characters long; a file name has at most ${NAME_CAPACITY}.`;
  if (name.includes('/')) return `${quoted(name)} holds a slash; a file name cannot name a folder.`;
  const odd = /[^!-~]/u.exec(name)?.[0];
  if (odd === ' ') return `${quoted(name)} holds a blank; a file name has none.`;
  if (odd !== undefined)
    return `${quoted(name)} holds ${quoted(odd)}; a file name has only printable ASCII characters.`;
  if (name.toUpperCase() === OPTABLE.toUpperCase())
    return `${OPTABLE} is the built-in opcode table; no file can take its name.`;
  const taken = others.find((other) => other.toUpperCase() === name.toUpperCase());
  if (taken !== undefined) return `There is a file ${quoted(taken)} already.`;
  return null;
}

// What is wrong with the switches, an object of option ids and true or false
// (those it leaves out take their initial choice); null when nothing.
function choicesProblem(choices) {
  if (choices === undefined) return null;
  if (choices === null || typeof choices !== 'object' || Array.isArray(choices)) return 'Its switches are not readable.';
  for (const [id, on] of Object.entries(choices)) {
    if (!OPTIONS.some((o) => o.id === id)) return `It sets a switch ${quoted(id)} that this page does not have.`;
    if (typeof on !== 'boolean') return `Its switch ${quoted(id)} is neither on nor off.`;
  }
  return null;
}

// What is wrong with a whole workspace ({files: [{name, raw}], main, choices}):
// at least one file, every name one that nameProblem takes beside those
// before it, every file's bytes a byte string, the main file one of the files,
// and its switches; null when nothing.
export function workspaceProblem({ files, main, choices }) {
  if (!Array.isArray(files) || files.length === 0) return 'It holds no files.';
  const names = [];
  for (const file of files) {
    const problem = nameProblem(file?.name, names);
    if (problem) return problem;
    if (typeof file.raw !== 'string' || /[^\u0000-\u00ff]/u.test(file.raw))
      return `The text of ${quoted(file.name)} is not Latin-1 bytes.`;
    names.push(file.name);
  }
  if (!names.some((name) => typeof main === 'string' && name.toUpperCase() === main.toUpperCase()))
    return `Its main file ${quoted(main)} is not one of its files.`;
  return choicesProblem(choices);
}
