// Share links: the whole workspace (every file's bytes, the main file and the
// options) compressed into the part of the address after '#', which never
// leaves the browser, so a link reproduces a program exactly, even from a
// page opened as a file.

import { bytesToText, textToBytes } from './bytes.js';
import { workspaceProblem } from './workspace_rules.js';
import { concat, inflate, piecesOf, throughStream, TooLarge, Unreadable } from './zip.js';

const VERSION = 1;
export const SHARE_KEY = 'w';

// The most a link may unpack to: far more than the sources of any program
// for a 64 KB machine, and far less than would strain a browser's tab.
export const SHARE_CAPACITY = 4 << 20;

function base64url(bytes) {
  return btoa(bytesToText(bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function unbase64url(text) {
  return textToBytes(atob(text.replace(/-/g, '+').replace(/_/g, '/')));
}

// The fragment ("w=...") for a workspace: {files: [{name, raw}], main,
// choices}; throws Unreadable on one that no link can hold.
export async function shareFragment({ files, main, choices }) {
  const header = new TextEncoder().encode(
    JSON.stringify({ main, choices, files: files.map((f) => [f.name, f.raw.length]) }),
  );
  if (header.length > 0xffff) throw new Unreadable('There are too many files to name in one link.');
  const lead = new Uint8Array([VERSION, header.length >> 8, header.length & 0xff]);
  const plain = concat([lead, header, ...files.map((f) => textToBytes(f.raw))]);
  if (plain.length > SHARE_CAPACITY) throw new TooLarge(SHARE_CAPACITY);
  const packed = await throughStream(plain, new CompressionStream('deflate-raw'));
  return `${SHARE_KEY}=${base64url(packed)}`;
}

const DAMAGED = 'It is damaged or cut short.';

// The workspace a fragment carries, or null when it carries none. Throws
// Unreadable, with the reason in a sentence, on a link that cannot be read or
// on a workspace that breaks the rules every way in holds to; it never gives
// part of one.
export async function workspaceOfFragment(fragment) {
  const params = new URLSearchParams(fragment.replace(/^#/, ''));
  const packed = params.get(SHARE_KEY);
  if (packed === null) return null;
  let plain;
  try {
    plain = await inflate(piecesOf(unbase64url(packed)), SHARE_CAPACITY);
  } catch (error) {
    throw error instanceof TooLarge ? error : new Unreadable(DAMAGED);
  }
  if (plain[0] !== VERSION) throw new Unreadable('It was made by another version of the page.');
  const headerEnd = 3 + ((plain[1] << 8) | plain[2]);
  let header;
  try {
    header = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(plain.subarray(3, headerEnd)));
  } catch {
    throw new Unreadable(DAMAGED);
  }
  const entries = header?.files;
  const lengthy = (entry) => Array.isArray(entry) && entry.length === 2 && Number.isSafeInteger(entry[1]) && entry[1] >= 0;
  if (!Array.isArray(entries) || !entries.every(lengthy)) throw new Unreadable(DAMAGED);
  // The lengths are held to the bytes first, so that none reads past its file.
  if (entries.reduce((end, [, length]) => end + length, headerEnd) !== plain.length) throw new Unreadable(DAMAGED);
  let at = headerEnd;
  const files = entries.map(([name, length]) => {
    const raw = bytesToText(plain.subarray(at, at + length));
    at += length;
    return { name, raw };
  });
  const space = { files, main: header.main, choices: header.choices };
  const problem = workspaceProblem(space);
  if (problem) throw new Unreadable(problem);
  return space;
}
