// Share links: the whole workspace (every file's bytes, the main file and the
// options) compressed into the part of the address after '#', which never
// leaves the browser, so a link reproduces a program exactly, even from a
// page opened as a file.

import { bytesToText, textToBytes } from './bytes.js';
import { concat, throughStream } from './zip.js';

const VERSION = 1;
export const SHARE_KEY = 'w';

function base64url(bytes) {
  return btoa(bytesToText(bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function unbase64url(text) {
  return textToBytes(atob(text.replace(/-/g, '+').replace(/_/g, '/')));
}

// The fragment ("w=...") for a workspace: {files: [{name, raw}], main, choices}.
export async function shareFragment({ files, main, choices }) {
  const header = new TextEncoder().encode(
    JSON.stringify({ main, choices, files: files.map((f) => [f.name, f.raw.length]) }),
  );
  const lead = new Uint8Array([VERSION, header.length >> 8, header.length & 0xff]);
  const plain = concat([lead, header, ...files.map((f) => textToBytes(f.raw))]);
  const packed = await throughStream(plain, new CompressionStream('deflate-raw'));
  return `${SHARE_KEY}=${base64url(packed)}`;
}

// The workspace a fragment carries, or null when it carries none; throws on
// a damaged one.
export async function workspaceOfFragment(fragment) {
  const params = new URLSearchParams(fragment.replace(/^#/, ''));
  const packed = params.get(SHARE_KEY);
  if (packed === null) return null;
  const plain = await throughStream(unbase64url(packed), new DecompressionStream('deflate-raw'));
  if (plain[0] !== VERSION) throw new Error('a share link of another version');
  const headerEnd = 3 + ((plain[1] << 8) | plain[2]);
  const header = JSON.parse(new TextDecoder().decode(plain.subarray(3, headerEnd)));
  let at = headerEnd;
  const files = header.files.map(([name, length]) => {
    const raw = bytesToText(plain.subarray(at, at + length));
    at += length;
    return { name, raw };
  });
  if (at !== plain.length) throw new Error('a damaged share link');
  return { files, main: header.main, choices: header.choices };
}
