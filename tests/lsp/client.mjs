// A scripted client of chain65-lsp over its standard input and output, with
// the protocol library editors use (vscode-languageserver-protocol): each
// feature on a small APPEND chain, then the error cases on raw bytes.
//
//   node client.mjs CHAIN65_LSP OPTABLE
//
// Exits 0 when every check holds, 1 at the first that does not, 77 when the
// protocol library is not installed (npm ci --prefix tests/lsp).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

let protocol;
try {
  protocol = await import('vscode-languageserver-protocol/node.js');
} catch {
  console.log('skipped: vscode-languageserver-protocol not installed (npm ci --prefix tests/lsp)');
  process.exit(77);
}
const { createProtocolConnection, StreamMessageReader, StreamMessageWriter } = protocol;

const [server, optable] = process.argv.slice(2);
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'chain65-lsp-'));
process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));

const crlf = (...lines) => lines.map((l) => l + '\r\n').join('');
const files = {
  'MAIN.asm': crlf(
    'MAIN     ORG  $C000',
    'COUNT    GEQU $02',
    '         LDX  #0',
    'LOOP     LDA  COUNT',
    '         JSR  PUTC',
    '         DEX',
    '         BNE  LOOP',
    '         RTS',
    '         APPEND LIB.ASM',
  ),
  'LIB.ASM': crlf('PUTC     ENTRY', 'LOOP     STA  $0400,X', '         INX', '         BNE  LOOP', '         RTS'),
};
fs.copyFileSync(optable, path.join(folder, 'optable.dat'));
for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), text, 'latin1');
const listing = () => fs.readdirSync(folder).sort().map((n) => [n, fs.readFileSync(path.join(folder, n), 'latin1')]);
const before = listing();
const uri = (name) => pathToFileURL(path.join(folder, name)).href;

let failures = 0;
async function check(name, body) {
  try {
    await body();
    console.log(`ok    ${name}`);
  } catch (e) {
    failures++;
    console.log(`FAIL  ${name}\n${e.stack}`);
  }
}

// The features, through the protocol library.
const child = spawn(server, [], { stdio: ['pipe', 'pipe', 'inherit'] });
const connection = createProtocolConnection(new StreamMessageReader(child.stdout), new StreamMessageWriter(child.stdin));
const published = new Map(); // uri -> the last diagnostics
const waiting = [];
connection.onNotification('textDocument/publishDiagnostics', (p) => {
  published.set(p.uri, p.diagnostics);
  for (const w of waiting.splice(0)) w();
});
const next = () => new Promise((resolve) => waiting.push(resolve));
connection.listen();

const initialized = await connection.sendRequest('initialize', {
  processId: process.pid,
  rootUri: pathToFileURL(folder).href,
  capabilities: {},
});
connection.sendNotification('initialized', {});

await check('initialize names what the server offers', async () => {
  const c = initialized.capabilities;
  assert.equal(initialized.serverInfo.name, 'chain65-lsp');
  for (const p of ['definitionProvider', 'referencesProvider', 'hoverProvider', 'documentSymbolProvider',
    'workspaceSymbolProvider', 'documentFormattingProvider', 'renameProvider']) assert.ok(c[p], p);
  assert.deepEqual(c.semanticTokensProvider.legend.tokenTypes, ['label', 'keyword', 'macro', 'number', 'string', 'comment', 'variable', 'operator']);
});

const open = (name, text, version = 1) =>
  connection.sendNotification('textDocument/didOpen', { textDocument: { uri: uri(name), languageId: 'chain65', version, text } });

await check('a clean chain publishes no diagnostics', async () => {
  const got = next();
  open('LIB.ASM', files['LIB.ASM']);
  await got;
  assert.deepEqual(published.get(uri('LIB.ASM')), []);
});

await check('an error and a warning stand on the file and line of the appended buffer', async () => {
  const got = next();
  connection.sendNotification('textDocument/didChange', {
    textDocument: { uri: uri('LIB.ASM'), version: 2 },
    contentChanges: [{ text: crlf('PUTC     ENTRY', '         LDA  #$1G', '         JMP  NOWHERE') }],
  });
  await got;
  while (!published.get(uri('LIB.ASM'))?.length) await next();
  const d = published.get(uri('LIB.ASM'));
  assert.equal(d.length, 2, JSON.stringify(d));
  assert.equal(d[0].severity, 2);
  assert.deepEqual(d[0].range, { start: { line: 1, character: 15 }, end: { line: 1, character: 18 } });
  assert.equal(d[1].severity, 1);
  assert.deepEqual(d[1].range.start, { line: 2, character: 14 });
  assert.match(d[1].message, /NOWHERE/);
});

await check('the fixed buffer clears them', async () => {
  connection.sendNotification('textDocument/didChange', {
    textDocument: { uri: uri('LIB.ASM'), version: 3 },
    contentChanges: [{ text: files['LIB.ASM'] }],
  });
  while (published.get(uri('LIB.ASM'))?.length !== 0) await next();
});

open('MAIN.asm', files['MAIN.asm']);
await next();
const at = (name, line, character) => ({ textDocument: { uri: uri(name) }, position: { line, character } });

await check('definition: a local label in its file, a global across the chain', async () => {
  assert.deepEqual(await connection.sendRequest('textDocument/definition', at('LIB.ASM', 3, 15)),
    { uri: uri('LIB.ASM'), range: { start: { line: 1, character: 0 }, end: { line: 1, character: 4 } } });
  assert.deepEqual(await connection.sendRequest('textDocument/definition', at('MAIN.asm', 6, 15)),
    { uri: uri('MAIN.asm'), range: { start: { line: 3, character: 0 }, end: { line: 3, character: 4 } } });
  assert.deepEqual(await connection.sendRequest('textDocument/definition', at('MAIN.asm', 4, 15)),
    { uri: uri('LIB.ASM'), range: { start: { line: 0, character: 0 }, end: { line: 0, character: 4 } } });
});

await check('references of a global span the chain', async () => {
  const refs = await connection.sendRequest('textDocument/references', { ...at('LIB.ASM', 0, 1), context: { includeDeclaration: true } });
  assert.deepEqual(refs.map((r) => [path.basename(new URL(r.uri).pathname), r.range.start.line, r.range.start.character]),
    [['MAIN.asm', 4, 14], ['LIB.ASM', 0, 0]]);
});

await check('hover: a symbol\'s value, a line\'s address, bytes and cycles and its modes', async () => {
  const symbol = await connection.sendRequest('textDocument/hover', at('MAIN.asm', 4, 15));
  assert.match(symbol.contents.value, /PUTC\*\* = `\$C00B`/);
  const line = await connection.sendRequest('textDocument/hover', at('MAIN.asm', 4, 10));
  assert.match(line.contents.value, /`\$C004`: `20 0B C0`, absolute, 6 cycles/);
  assert.match(line.contents.value, /JSR has the modes:\n- absolute `\$20`, 6 cycles/);
});

await check('document and workspace symbols', async () => {
  const doc = await connection.sendRequest('textDocument/documentSymbol', { textDocument: { uri: uri('LIB.ASM') } });
  assert.deepEqual(doc.map((s) => [s.name, s.detail]), [['PUTC', '$C00B global'], ['LOOP', '$C00B local']]);
  const ws = await connection.sendRequest('workspace/symbol', { query: 'co' });
  assert.deepEqual(ws.map((s) => s.name), ['COUNT']);
});

await check('semantic tokens of a line: label, mnemonic, number, sign, symbol', async () => {
  const t = await connection.sendRequest('textDocument/semanticTokens/full', { textDocument: { uri: uri('LIB.ASM') } });
  // LIB.ASM line 2: LOOP STA $0400,X -- after PUTC ENTRY on line 1.
  assert.deepEqual(t.data.slice(0, 35),
    [0, 0, 4, 0, 0, 0, 9, 5, 2, 0, 1, 0, 4, 0, 0, 0, 9, 3, 1, 0, 0, 5, 5, 3, 0, 0, 5, 1, 7, 0, 0, 1, 1, 6, 0]);
});

await check('completion: mnemonics in the operation field, labels in scope in the operand', async () => {
  const words = await connection.sendRequest('textDocument/completion', at('LIB.ASM', 2, 9));
  assert.ok(words.some((c) => c.label === 'LDA') && words.some((c) => c.label === 'APPEND'));
  const labels = await connection.sendRequest('textDocument/completion', at('LIB.ASM', 3, 14));
  assert.deepEqual(labels.map((c) => c.label).sort(), ['COUNT', 'LOOP', 'MAIN', 'PUTC']);
});

await check('formatting aligns the fields', async () => {
  open('LOOSE.asm', crlf('X ORG $C000', ' LDA #1 ; one'));
  await next();
  const edits = await connection.sendRequest('textDocument/formatting', { textDocument: { uri: uri('LOOSE.asm') }, options: { tabSize: 8, insertSpaces: true } });
  assert.deepEqual(edits.map((e) => e.newText), ['X        ORG  $C000', '         LDA  #1 ; one']);
});

await check('rename follows the scope and refuses a name too long', async () => {
  const edit = await connection.sendRequest('textDocument/rename', { ...at('MAIN.asm', 3, 0), newName: 'AGAIN' });
  assert.deepEqual(Object.keys(edit.changes), [uri('MAIN.asm')]);
  assert.equal(edit.changes[uri('MAIN.asm')].length, 2);
  await assert.rejects(connection.sendRequest('textDocument/rename', { ...at('MAIN.asm', 3, 0), newName: 'TWELVELETTER' }),
    (e) => e.code === -32803 && /11 characters/.test(e.message));
});

await check('a request for a file never opened, and an unknown method', async () => {
  await assert.rejects(connection.sendRequest('textDocument/hover', at('NEVER.asm', 0, 0)), (e) => e.code === -32602);
  await assert.rejects(connection.sendRequest('chain65/nothing', {}), (e) => e.code === -32601);
});

await check('a closed buffer keeps no diagnostics, and the file on disk is read again', async () => {
  connection.sendNotification('textDocument/didChange', {
    textDocument: { uri: uri('LIB.ASM'), version: 4 },
    contentChanges: [{ text: crlf('PUTC     ENTRY', '         JMP  NOWHERE') }],
  });
  while (!published.get(uri('LIB.ASM'))?.length) await next();
  connection.sendNotification('textDocument/didClose', { textDocument: { uri: uri('LIB.ASM') } });
  while (published.get(uri('LIB.ASM'))?.length !== 0) await next();
  // MAIN.asm's chain now reads LIB.ASM from disk, which assembles.
  const hover = await connection.sendRequest('textDocument/hover', at('MAIN.asm', 4, 15));
  assert.match(hover.contents.value, /PUTC\*\* = `\$C00B`/);
});

await check('shutdown and exit end the server with status 0', async () => {
  await connection.sendRequest('shutdown');
  const exited = new Promise((resolve) => child.on('exit', resolve));
  connection.sendNotification('exit');
  assert.equal(await exited, 0);
});
connection.dispose();

// The error cases, on raw bytes: a session's whole output once its input closes.
function raw(input) {
  return new Promise((resolve) => {
    const p = spawn(server, [], { stdio: ['pipe', 'pipe', 'inherit'] });
    const out = [];
    p.stdout.on('data', (d) => out.push(d));
    p.on('exit', (code) => {
      const text = Buffer.concat(out).toString('utf8');
      const bodies = [];
      for (let at = 0; at < text.length;) {
        const m = /^Content-Length: (\d+)\r\n\r\n/.exec(text.slice(at));
        assert.ok(m, 'a framed message at ' + at);
        const start = at + m[0].length;
        bodies.push(JSON.parse(text.slice(start, start + Number(m[1]))));
        at = start + Number(m[1]);
      }
      resolve({ code, bodies });
    });
    p.stdin.end(input);
  });
}
const frame = (o) => {
  const body = typeof o === 'string' ? o : JSON.stringify(o);
  return `Content-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`;
};
const init = frame({ jsonrpc: '2.0', id: 1, method: 'initialize', params: { capabilities: {} } });

await check('malformed JSON, a header without a length, a cancel: answered or ignored, never a crash', async () => {
  const { code, bodies } = await raw(init + frame('{"jsonrpc": "2.0", "id": 2,') + 'X-Nothing: 1\r\n\r\n' +
    frame({ jsonrpc: '2.0', method: '$/cancelRequest', params: { id: 1 } }) +
    frame({ jsonrpc: '2.0', id: 3, method: 'textDocument/hover', params: { textDocument: {} } }) +
    frame({ jsonrpc: '2.0', id: 4, method: 'shutdown' }) + frame({ jsonrpc: '2.0', method: 'exit' }));
  assert.equal(code, 0);
  assert.deepEqual(bodies.map((b) => b.error?.code ?? 'result'), ['result', -32700, -32700, -32602, 'result']);
});

await check('a client that closes its end: the server ends, with status 1 without a shutdown', async () => {
  const { code, bodies } = await raw(init + 'Content-Length: 100\r\n\r\n{"cut short');
  assert.equal(code, 1);
  assert.equal(bodies.length, 1);
});

await check('a request before initialize is refused', async () => {
  const { bodies } = await raw(frame({ jsonrpc: '2.0', id: 1, method: 'textDocument/hover', params: {} }));
  assert.equal(bodies[0].error.code, -32002);
});

await check('no file was written', async () => assert.deepEqual(listing(), before));
process.exit(failures === 0 ? 0 : 1);
