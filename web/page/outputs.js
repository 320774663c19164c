// What a run's outputs say: the diagnostics of its console, the symbol
// tables and the object as a hex dump.

import { firstOrigin } from './source_lines.js';

// The console's lines (the assembler ends each with CR LF).
function linesOf(text) {
  return text.split(/\r\n|\n/);
}

// Diagnostics on standard error in the form editors read,
// "FILE:LINE:COLUMN: KIND: MESSAGE" (the column may be missing), each with
// its place.
export function locatedDiagnosticsOf(errorText) {
  const found = [];
  for (const m of errorText.matchAll(/^(.+?):(\d+):(?:(\d+):)? (error|warning|note): (.*?)\r?$/gm))
    found.push({
      kind: m[4],
      message: m[5],
      place: { name: m[1], line: Number(m[2]), column: m[3] === undefined ? null : Number(m[3]) },
    });
  return found;
}

// The diagnostics of a run: those standard error locates when it does (-W);
// otherwise from the console an assembly error with its message and line
// number (from the dump that follows every error), a failed file operation
// with its "Runtime error" line, or a refusal to overwrite a file; otherwise
// what standard error says (a command line that cannot be run).
export function diagnosticsOf(consoleText, errorText = '') {
  const located = locatedDiagnosticsOf(errorText);
  if (located.length > 0) return located;
  const lines = linesOf(consoleText);
  for (let i = lines.length - 1; i >= 1; i--) {
    if (!lines[i].startsWith('line_number : ')) continue;
    if (!(lines[i + 6] ?? '').startsWith('file name : ')) continue;
    return [{ kind: 'error', message: lines[i - 1], number: parseInt(lines[i].slice(14), 10) }];
  }
  const failure = /Runtime error (\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\./.exec(consoleText);
  if (failure) return [{ kind: 'failure', message: failure[0], status: parseInt(failure[1], 10) }];
  const refusal = /(Object|Listing) file would overwrite [^\r\n]*\./.exec(consoleText);
  if (refusal) return [{ kind: 'error', message: refusal[0] }];
  // A file an option asks for that would overwrite an input or an output is
  // refused as the object and listing files are.
  return linesOf(errorText)
    .filter((line) => line !== '')
    .map((message) => ({ kind: /: it would overwrite the /.test(message) ? 'error' : 'failure', message }));
}

// The symbol tables in a listing or a console text, in their order: each a
// title ("Local symbol table." or "Global symbol table.") and its lines.
export function symbolTablesOf(text) {
  const lines = linesOf(text);
  const tables = [];
  for (let i = 0; i < lines.length; i++) {
    if (lines[i] !== 'Local symbol table.' && lines[i] !== 'Global symbol table.') continue;
    const entries = [];
    let j = i + 2;
    while (j < lines.length && /^\S+ +\$[0-9A-F]{4}$/.test(lines[j])) entries.push(lines[j++]);
    tables.push({ title: lines[i], entries });
    i = j - 1;
  }
  return tables;
}

// The 6502 address of the object's first byte: the first ORG's value, or 0
// when the listing shows code assembled before it; otherwise the address of
// the first code in the listing, or null when nothing tells. (A PRG file
// names its own.)
export function objectOrigin(mainRaw, listingText) {
  const org = firstOrigin(mainRaw);
  const code = /^[ \d]{5} ([0-9A-F]{4}) [0-9A-F]{2}/m.exec(listingText);
  const codeAt = code ? parseInt(code[1], 16) : null;
  if (org !== null && !(codeAt !== null && codeAt < org)) return org;
  return codeAt;
}

const hex = (n, width) => n.toString(16).toUpperCase().padStart(width, '0');

// A hex dump: sixteen bytes a line, each line led by the 6502 address of its
// first byte (the offset when the origin is null) and ended by the bytes as
// text.
export function hexDump(bytes, origin) {
  const out = [];
  for (let at = 0; at < bytes.length; at += 16) {
    const row = bytes.subarray(at, at + 16);
    const cells = [...row].map((b) => hex(b, 2));
    while (cells.length < 16) cells.push('  ');
    const text = [...row].map((b) => (b >= 0x20 && b < 0x7f ? String.fromCharCode(b) : '.')).join('');
    const place = origin === null ? '+' + hex(at, 4) : hex((origin + at) & 0xffff, 4);
    out.push(`${place}  ${cells.slice(0, 8).join(' ')}  ${cells.slice(8).join(' ')}  |${text}|`);
  }
  return out.join('\n');
}
