// Share links written by the tests as their format is laid down, with zlib,
// so that a test can make any link, a hostile one included: a version byte,
// the header's length in two bytes (high byte first), the header as JSON
// ({main, choices, files: [[name, length]]}), the files' bytes; all raw
// deflate, then base64url after "#w=".

import { deflateRawSync } from 'node:zlib';

// The fragment ("#w=...") of the header (an object, or JSON text as it is)
// and the files' bytes.
export function fragmentOf(header, body = Buffer.alloc(0), version = 1) {
  const json = Buffer.from(typeof header === 'string' ? header : JSON.stringify(header));
  const plain = Buffer.concat([Buffer.from([version, json.length >> 8, json.length & 0xff]), json, body]);
  return '#w=' + deflateRawSync(plain, { level: 9 }).toString('base64url');
}
