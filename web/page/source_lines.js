// Source lines as the assembler's reader splits them, and the statement of
// a line, which the page reads for the head of an APPEND chain.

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
