// Source lines and their numbers. The assembler numbers lines on through the
// files a program chains with APPEND, and its diagnostics name that number
// alone; these functions turn such a number back into a file and a line.

// The lines of a byte string as the assembler's reader splits them: LF, CR LF
// or CR ends a line, a Ctrl-Z ends the text, a last line needs no line end.
export function sourceLines(raw) {
  const stop = raw.indexOf('\x1a');
  const text = stop >= 0 ? raw.slice(0, stop) : raw;
  if (text === '') return [];
  const lines = text.split(/\r\n|\r|\n/);
  if (/[\r\n]$/.test(text)) lines.pop();
  return lines;
}

// The operation and operand fields of a line, upper-cased up to the first
// quote (' or ") as the assembler reads them; null for a comment or an empty line.
// A label starts in column 1; a blank is the only separator.
export function statementOf(line) {
  const quote = line.search(/['"]/);
  let s = quote >= 0 ? line.slice(0, quote).toUpperCase() + line.slice(quote) : line.toUpperCase();
  if (s !== '' && s[0] !== ' ' && s[0] !== ';') {
    const blank = s.indexOf(' ');
    s = blank >= 0 ? s.slice(blank) : '';
  }
  s = s.replace(/^ +/, '');
  if (!/^[A-Z.]/.test(s)) return null;
  const [op, operand = ''] = s.split(/ +/, 2);
  return { op, operand };
}

// The files a run went through, from the "Appending NAME" lines of its
// console, and where each file's line numbers start; `locate` turns a line
// number into a file name and a line. `files` maps names to byte strings; a
// file is found by its name ignoring case.
export function lineLocator(files, mainName, consoleText) {
  const find = (name) =>
    Object.keys(files).find((n) => n.toUpperCase() === name.toUpperCase());
  // Number N stands for line N - offset of its file: the run's first line
  // is number 2, and a chained file's first line follows the APPEND's number.
  const segments = [{ name: mainName, offset: 1 }];
  const appended = [...consoleText.matchAll(/^Appending (.*?)\r?$/gm)].map((m) => m[1]);
  for (const target of appended) {
    const current = segments[segments.length - 1];
    const lines = sourceLines(files[current.name] ?? '');
    const at = lines.findIndex((line) => statementOf(line)?.op === 'APPEND');
    const name = find(target);
    if (at < 0 || name === undefined) break;
    segments.push({ name, offset: current.offset + at + 1 });
  }
  const locate = (number) => {
    let seg = segments[0];
    for (const s of segments) if (number > s.offset) seg = s;
    const count = sourceLines(files[seg.name] ?? '').length;
    return { name: seg.name, line: Math.max(1, Math.min(number - seg.offset, count)) };
  };
  return { names: segments.map((s) => s.name), locate };
}

// The value of the first ORG of a source when it is a number ($hex or
// decimal); null when it has none or names a symbol.
export function firstOrigin(raw) {
  for (const line of sourceLines(raw)) {
    const st = statementOf(line);
    if (st === null || st.op !== 'ORG') continue;
    const m = /^(\$[0-9A-F]+|[0-9]+)(?: |;|$)/.exec(st.operand);
    if (!m) return null;
    const value = m[1][0] === '$' ? parseInt(m[1].slice(1), 16) : parseInt(m[1], 10);
    return value & 0xffff;
  }
  return null;
}
