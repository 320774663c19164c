// Source lines as the assembler's reader splits them.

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
