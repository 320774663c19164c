// Text as the assembler sees it: one character per byte (Latin-1). Sources
// are kept as such "byte strings", so a file goes into the assembler with
// exactly the bytes it was loaded with; nothing is ever encoded as UTF-8.

// A byte string holding the bytes.
export function bytesToText(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return text;
}

// The bytes of a byte string; a character above U+00FF (none in a byte
// string) would become '?'.
export function textToBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    bytes[i] = c < 256 ? c : 0x3f;
  }
  return bytes;
}

// The text with every character outside Latin-1 replaced by '?', and how
// many there were.
export function toLatin1(text) {
  let replaced = 0;
  const out = text.replace(/[^\u0000-\u00ff]/gu, () => {
    replaced++;
    return '?';
  });
  return { text: out, replaced };
}

// The first line end of a byte string: CR LF, CR or LF (LF when it has none).
export function lineEndOf(raw) {
  const m = /\r\n|\r|\n/.exec(raw);
  return m ? m[0] : '\n';
}

// A byte string as an editor shows it: every line end as LF.
export function editorTextOf(raw) {
  return raw.replace(/\r\n?/g, '\n');
}

// The byte string for an editor's text (LF line ends), written with the line
// end `eol`.
export function rawOfEditorText(text, eol) {
  return eol === '\n' ? text : text.replace(/\n/g, eol);
}
