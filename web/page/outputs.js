// What a run's outputs show: the symbol tables and the object as a hex dump.
// (The diagnostics, the sources and the origin the module reports itself.)

// The console's lines (the assembler ends each with CR LF).
function linesOf(text) {
  return text.split(/\r\n|\n/);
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
