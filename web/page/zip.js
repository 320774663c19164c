// Zip archives of the workspace: written with stored (uncompressed) entries,
// read with stored or deflated ones, so an archive made by any common tool
// loads. Also the inflation of raw deflate data with a cap on its size, which
// archives and share links both take.

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

// The CRC-32 of the bytes, as zip records it.
export function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A zip archive of the entries ({name, bytes}), every entry stored and dated
// 1 January 1980, so the same files give the same archive.
export function writeZip(entries) {
  const encoder = new TextEncoder();
  const parts = [];
  const central = [];
  let offset = 0;
  for (const { name, bytes } of entries) {
    const nameBytes = encoder.encode(name);
    const crc = crc32(bytes);
    const local = new DataView(new ArrayBuffer(30));
    local.setUint32(0, 0x04034b50, true);
    local.setUint16(4, 20, true);
    local.setUint16(12, 0x21, true); // date: 1980-01-01
    local.setUint32(14, crc, true);
    local.setUint32(18, bytes.length, true);
    local.setUint32(22, bytes.length, true);
    local.setUint16(26, nameBytes.length, true);
    parts.push(new Uint8Array(local.buffer), nameBytes, bytes);
    const entry = new DataView(new ArrayBuffer(46));
    entry.setUint32(0, 0x02014b50, true);
    entry.setUint16(4, 20, true);
    entry.setUint16(6, 20, true);
    entry.setUint16(14, 0x21, true);
    entry.setUint32(16, crc, true);
    entry.setUint32(20, bytes.length, true);
    entry.setUint32(24, bytes.length, true);
    entry.setUint16(28, nameBytes.length, true);
    entry.setUint32(42, offset, true);
    central.push(new Uint8Array(entry.buffer), nameBytes);
    offset += 30 + nameBytes.length + bytes.length;
  }
  const centralSize = central.reduce((n, p) => n + p.length, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054b50, true);
  end.setUint16(8, entries.length, true);
  end.setUint16(10, entries.length, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  return concat([...parts, ...central, new Uint8Array(end.buffer)]);
}

// The bytes of the parts, one after the other.
export function concat(parts) {
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

// The bytes run through a compression stream of the browser (or Node.js).
export async function throughStream(bytes, stream) {
  const out = new Response(new Blob([bytes]).stream().pipeThrough(stream));
  return new Uint8Array(await out.arrayBuffer());
}

// Thrown on data that cannot be read, with a sentence that says why.
export class Unreadable extends Error {}

// Thrown when inflated data would pass the size they are allowed.
export class TooLarge extends Unreadable {
  constructor(cap) {
    super(`It unpacks to more than ${cap / (1 << 20)} MB, more than the page takes.`);
  }
}

// How much of its input inflate() hands the decompressor at a time: deflate
// expands at most about 1032 to 1, so a piece yields about 1 MB at most and
// the output passes the cap by no more than that before it is stopped.
const PIECE = 1024;

// The bytes in pieces of PIECE bytes.
export function* piecesOf(bytes) {
  for (let at = 0; at < bytes.length; at += PIECE) yield bytes.subarray(at, at + PIECE);
}

// The bytes that raw deflate data inflate to, the data given as an iterable
// of byte arrays. The output is read while it is made and the next piece of
// input is taken only when the output so far is read, so no more than about
// `cap` bytes are ever held: past `cap` it stops and throws TooLarge. Throws
// the stream's own error on damaged data.
export async function inflate(pieces, cap) {
  const stream = new DecompressionStream('deflate-raw');
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  const feeding = (async () => {
    for (const piece of pieces) await writer.write(piece);
    await writer.close();
  })();
  feeding.catch(() => {}); // a failure there fails the reading too
  const parts = [];
  let size = 0;
  try {
    for (let read = await reader.read(); !read.done; read = await reader.read()) {
      size += read.value.length;
      if (size > cap) throw new TooLarge(cap);
      parts.push(read.value);
    }
  } catch (error) {
    await reader.cancel().catch(() => {});
    throw error;
  }
  await feeding;
  return concat(parts);
}

// The files of a zip archive ({name, bytes}), folders left out and names
// taken without their folder; throws Unreadable on what is not a zip archive
// it can read, TooLarge when its files together unpack to more than `cap`
// bytes.
export async function readZip(data, cap = Infinity) {
  try {
    return await zipEntries(data, cap);
  } catch (error) {
    // Else a place outside the data, or deflated data that do not inflate.
    throw error instanceof Unreadable ? error : new Unreadable('It is a damaged zip archive.');
  }
}

async function zipEntries(data, cap) {
  const view = new DataView(data.buffer, data.byteOffset, data.byteLength);
  let end = -1;
  for (let at = data.length - 22; at >= Math.max(0, data.length - 22 - 0xffff); at--) {
    if (view.getUint32(at, true) === 0x06054b50) {
      end = at;
      break;
    }
  }
  if (end < 0) throw new Unreadable('It is not a zip archive.');
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  const decoder = new TextDecoder();
  const files = [];
  let left = cap;
  for (let i = 0; i < count; i++) {
    if (view.getUint32(at, true) !== 0x02014b50) throw new Unreadable('It is a damaged zip archive.');
    const method = view.getUint16(at + 10, true);
    const compressedSize = view.getUint32(at + 20, true);
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    const local = view.getUint32(at + 42, true);
    const name = decoder.decode(data.subarray(at + 46, at + 46 + nameLength));
    at += 46 + nameLength + extraLength + commentLength;
    if (name.endsWith('/')) continue;
    const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    const stored = data.slice(start, start + compressedSize);
    let bytes;
    if (method === 0) bytes = stored;
    else if (method === 8) bytes = await inflate(piecesOf(stored), left);
    else throw new Unreadable(`Its file ${name} is packed by method ${method}, which the page cannot unpack.`);
    left -= bytes.length;
    if (left < 0) throw new TooLarge(cap);
    files.push({ name: name.slice(name.lastIndexOf('/') + 1), bytes });
  }
  return files;
}
