// The page's own functions, run in Node.js: byte strings, line numbers across
// APPEND chains, the reading of the assembler's outputs, the run request,
// zip archives (checked against Python's zipfile) and share links.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { bytesToText, editorTextOf, lineEndOf, rawOfEditorText, textToBytes, toLatin1 } from '../page/bytes.js';
import { diagnosticsOf, hexDump, locatedDiagnosticsOf, objectOrigin, statusMeaning, symbolTablesOf } from '../page/outputs.js';
import { OPTIONS, initialChoices, runRequest } from '../page/request.js';
import { shareFragment, workspaceOfFragment } from '../page/share.js';
import { firstOrigin, lineLocator, sourceLines, statementOf } from '../page/source_lines.js';
import { crc32, readZip, writeZip } from '../page/zip.js';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const cases = join(root, 'tests', 'e2e', 'cases');
const latin1 = (path) => readFileSync(path).toString('latin1');

test('byte strings keep every byte', () => {
  const all = Uint8Array.from({ length: 256 }, (_, i) => i);
  assert.deepEqual(textToBytes(bytesToText(all)), all);
  assert.deepEqual(toLatin1('caf\u00e9 \u20ac\u{1F600}'), { text: 'caf\u00e9 ??', replaced: 2 });
});

test('line ends survive the editor', () => {
  for (const [raw, eol] of [
    ['A\r\nB\r\n', '\r\n'],
    ['A\rB', '\r'],
    ['A\nB\n', '\n'],
    ['AB', '\n'],
  ]) {
    assert.equal(lineEndOf(raw), eol);
    assert.equal(rawOfEditorText(editorTextOf(raw), lineEndOf(raw)), raw);
  }
});

test('source lines split as the reader splits them', () => {
  for (const [raw, lines] of [
    ['', []],
    ['A', ['A']],
    ['A\r\nB\r\n', ['A', 'B']],
    ['A\n\rB', ['A', '', 'B']],
    ['A\rB\r', ['A', 'B']],
    ['A\r\nB\x1aC\r\nD', ['A', 'B']],
    ['\x1aA', []],
  ])
    assert.deepEqual(sourceLines(raw), lines, JSON.stringify(raw));
});

test('statements: operation and operand fields', () => {
  for (const [line, want] of [
    [' append part2.asm', { op: 'APPEND', operand: 'PART2.ASM' }],
    ['LABEL    APPEND   X.ASM ; chained', { op: 'APPEND', operand: 'X.ASM' }],
    ["HELLO ORG $c000", { op: 'ORG', operand: '$C000' }],
    [" dc c'abc'", { op: 'DC', operand: "C'abc'" }],
    ['; APPEND X.ASM', null],
    ['LABELONLY', null],
    ['', null],
    ['  *comment', null],
  ])
    assert.deepEqual(statementOf(line), want, line);
});

test('line numbers run on through the chain', () => {
  // As the error case lang_e11_link: number 3 is BLINK.asm line 2.
  const files = {};
  for (const name of readdirSync(join(cases, 'lang_e11_link', 'files')))
    files[name] = latin1(join(cases, 'lang_e11_link', 'files', name));
  const consoleText = latin1(join(cases, 'lang_e11_link', 'expected', 'stdout'));
  const { names, locate } = lineLocator(files, 'BLINK.asm', consoleText);
  assert.deepEqual(names, ['BLINK.asm', 'FAR2.ASM']);
  assert.deepEqual(locate(3), { name: 'BLINK.asm', line: 2 });
  assert.deepEqual(locate(4), { name: 'BLINK.asm', line: 3 });
  assert.deepEqual(locate(5), { name: 'FAR2.ASM', line: 1 });
  assert.deepEqual(locate(8), { name: 'FAR2.ASM', line: 4 });
  assert.deepEqual(diagnosticsOf(consoleText), [{ kind: 'error', message: 'Branch too far.', number: 3 }]);
});

test('every e2e case that ends in an assembly error names its line, or a failure its status', () => {
  let errors = 0;
  for (const name of readdirSync(cases)) {
    const dir = join(cases, name, 'expected');
    const status = Number(latin1(join(dir, 'status')).trim());
    const stderr = existsSync(join(dir, 'stderr')) ? latin1(join(dir, 'stderr')) : '';
    const found = diagnosticsOf(latin1(join(dir, 'stdout')), stderr);
    // A run with -W may also warn; a warning fails a run only under --strict.
    const errorsFound = found.filter((d) => d.kind !== 'warning' && d.kind !== 'note');
    const strict = / warnings?, so --strict ends the run with exit status 1$/m.test(stderr);
    if (status === 0) {
      assert.deepEqual(errorsFound, [], name);
    } else if (status === 1 && strict) {
      assert.deepEqual(errorsFound, [], name);
      assert.ok(found.length > 0, name);
    } else if (status === 1) {
      assert.equal(errorsFound.length, 1, name);
      assert.equal(errorsFound[0].kind, 'error', name);
      if (errorsFound[0].number !== undefined) errors++;
    } else if (status === 64) {
      assert.deepEqual(found, [{ kind: 'failure', message: stderr.trim() }], name);
    } else {
      // A failure told on standard error alone (a file an option asks for) is the run's status.
      assert.deepEqual(found.map((d) => [d.kind, d.status ?? status]), [['failure', status]], name);
    }
  }
  assert.ok(errors > 40, `${errors} located errors`);
});

test('diagnostics on standard error in the form editors read', () => {
  const text = 'MAIN.asm:12:10: error: Label FOO not found.\nPART2.ASM:3: warning: a branch to the next line\r\nother text\n';
  assert.deepEqual(locatedDiagnosticsOf(text), [
    { kind: 'error', message: 'Label FOO not found.', place: { name: 'MAIN.asm', line: 12, column: 10 } },
    { kind: 'warning', message: 'a branch to the next line', place: { name: 'PART2.ASM', line: 3, column: null } },
  ]);
  // They come before what the console's dump says.
  assert.equal(diagnosticsOf('', text).length, 2);
});

test('symbol tables of a listing', () => {
  const listing = latin1(join(root, 'examples', 'multi', 'expected', 'MULTI.lst'));
  const tables = symbolTablesOf(listing);
  assert.deepEqual(tables.map((t) => t.title), [
    'Local symbol table.',
    'Local symbol table.',
    'Local symbol table.',
    'Global symbol table.',
  ]);
  assert.ok(tables[3].entries.includes('CHROUT      $FFD2'));
});

test('the object origin and the hex dump', () => {
  assert.equal(firstOrigin(' NOP\nP ORG $0010\n'), 0x10);
  assert.equal(firstOrigin('X ORG 2048'), 2048);
  assert.equal(firstOrigin(' ORG BASE'), null);
  const pre = join(cases, 'lang_d2_prebytes');
  const listing = latin1(join(pre, 'expected', 'files', 'PRE.lst'));
  assert.equal(objectOrigin(latin1(join(pre, 'files', 'PRE.asm')), listing), 0);
  const hello = join(root, 'examples', 'hello');
  assert.equal(objectOrigin(latin1(join(hello, 'HELLO.asm')), ''), 0xc000);
  assert.equal(objectOrigin(' NOP', ''), null);
  const bytes = Uint8Array.from([0xa2, 0x00, 0x48, 0x45, 0x4c, 0x4c, 0x4f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x60]);
  assert.equal(
    hexDump(bytes, 0xc000),
    'C000  A2 00 48 45 4C 4C 4F 00  00 00 00 00 00 00 00 00  |..HELLO.........|\n' +
      'C010  60                                                |`|',
  );
  assert.ok(hexDump(bytes, null).startsWith('+0000  A2'));
  assert.equal(statusMeaning(2), 'a file not found');
});

test('the run request: the command line when it says the same, else the dialogue', () => {
  const all = initialChoices();
  const table = [
    ['HELLO.asm', all, [['HELLO'], '', 'HELLO.obj', 'HELLO.lst']],
    ['hello.ASM', all, [['hello'], '', 'hello.obj', 'hello.lst']],
    ['PROG.asm', { ...all, listing: false }, [[], 'PROG.asm\r\nPROG.obj\r\nPROG.lst\r\nY\r\nY\r\nN\r\n', 'PROG.obj', 'PROG.lst']],
    ['PROG.asm', { ...all, console: true, symbols: false }, [[], 'PROG.asm\r\nPROG.obj\r\nPROG.lst\r\nN\r\nN\r\nY\r\n', 'PROG.obj', 'PROG.lst']],
    ['MAIN.S', all, [[], 'MAIN.S\r\nMAIN.obj\r\nMAIN.lst\r\nY\r\nY\r\nY\r\n', 'MAIN.obj', 'MAIN.lst']],
    ['LONGNAME9.AS', all, [[], 'LONGNAME9.AS\r\nLONGNAME9.ob\r\nLONGNAME9.ls\r\nY\r\nY\r\nY\r\n', 'LONGNAME9.ob', 'LONGNAME9.ls']],
  ];
  for (const [main, choices, want] of table) {
    const r = runRequest(main, choices);
    assert.deepEqual([r.parameters, r.input, r.objectName, r.listingName], want, main);
  }
  // Options of the command line go in front of the name, or alone before the dialogue.
  const prg = runRequest('HELLO.asm', { ...all, prg: true, warnings: true });
  assert.deepEqual(
    [prg.parameters, prg.objectName, prg.downloadName, prg.command],
    [['--prg', '-W', 'HELLO'], 'HELLO.obj', 'HELLO.prg', 'chain65 --prg -W HELLO'],
  );
  const asked = runRequest('PROG.asm', { ...all, symbols: false, warnings: true });
  assert.deepEqual([asked.parameters, asked.input.slice(0, 10)], [['-W'], 'PROG.asm\r\n']);
  assert.deepEqual(runRequest('-X.asm', all).parameters, ['--', '-X']);
  assert.deepEqual(Object.keys(all), OPTIONS.map((o) => o.id));
});

test('zip archives: written for other tools, read from them', async () => {
  const entries = [
    { name: 'HELLO.asm', bytes: textToBytes(' DC C\'caf\xe9\'\r\n\x1a') },
    { name: 'EMPTY.ASM', bytes: new Uint8Array() },
  ];
  assert.equal(crc32(textToBytes('123456789')), 0xcbf43926);
  const zip = writeZip(entries);
  assert.deepEqual(await readZip(zip), entries);
  // Python's zipfile checks our archive and writes a deflated one for us to read.
  const python = `
import io, sys, zipfile
data = sys.stdin.buffer.read()
z = zipfile.ZipFile(io.BytesIO(data))
assert z.testzip() is None
out = io.BytesIO()
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as w:
    for info in z.infolist():
        w.writestr('folder/' + info.filename, z.read(info))
    w.writestr('folder/', b'')
sys.stdout.buffer.write(out.getvalue())
`;
  const run = spawnSync('python3', ['-c', python], { input: zip });
  assert.equal(run.status, 0, String(run.stderr));
  assert.deepEqual(await readZip(new Uint8Array(run.stdout)), entries);
  await assert.rejects(readZip(textToBytes('not a zip')), /not a zip archive/);
});

test('share links carry every byte of every file', async () => {
  const files = [
    { name: 'MAIN.asm', raw: ' APPEND PART2.ASM\r\n' },
    { name: 'PART2.ASM', raw: bytesToText(Uint8Array.from({ length: 256 }, (_, i) => i)) },
  ];
  const space = { files, main: 'MAIN.asm', choices: { ...initialChoices(), symbols: false } };
  const fragment = await shareFragment(space);
  assert.match(fragment, /^w=[A-Za-z0-9_-]+$/);
  assert.deepEqual(await workspaceOfFragment('#' + fragment), space);
  assert.equal(await workspaceOfFragment('#other=1'), null);
  await assert.rejects(workspaceOfFragment('#w=AAAA'));
});

