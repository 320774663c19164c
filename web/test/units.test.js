// The page's own functions, run in Node.js: byte strings, line numbers across
// APPEND chains, the reading of the assembler's outputs, the run request,
// zip archives (checked against Python's zipfile), share links, and the rules
// on file names and workspaces that every way in holds to.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { deflateRawSync } from 'node:zlib';

import { bytesToText, editorTextOf, lineEndOf, rawOfEditorText, textToBytes, toLatin1 } from '../page/bytes.js';
import { EXPLANATIONS, explanationOf, fieldsOf } from '../page/explanations.js';
import { hexDump, symbolTablesOf } from '../page/outputs.js';
import { OPTIONS, initialChoices, runRequest } from '../page/request.js';
import { SHARE_CAPACITY, shareFragment, workspaceOfFragment } from '../page/share.js';
import { sourceLines } from '../page/source_lines.js';
import { nameProblem, workspaceProblem } from '../page/workspace_rules.js';
import { crc32, inflate, piecesOf, readZip, TooLarge, Unreadable, writeZip } from '../page/zip.js';
import { fragmentOf } from './share_link.js';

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

test('every diagnostic of the end-to-end cases has its explanation, and every help text is used', () => {
  const used = new Set();
  let located = 0;
  for (const name of readdirSync(cases)) {
    for (const file of ['stderr', 'stderr-W']) {
      const path = join(cases, name, 'expected', file);
      if (!existsSync(path)) continue;
      // FILE:LINE:COLUMN: SEVERITY: TEXT, a warning's text ended by [-Wkind].
      for (const m of latin1(path).matchAll(/^.+?:\d+:\d+: (error|warning|note): (.*?)(?: \[-W([a-z-]+)\])?\r?$/gm)) {
        const found = explanationOf({ severity: m[1], kind: m[3] ?? '', text: m[2] }, {});
        assert.ok(found, `${name}: ${m[0]}`);
        used.add(found);
        located++;
      }
    }
  }
  assert.ok(located > 100, `${located} located diagnostics`);
  // Each warning kind of the README's table has its own help text.
  const readme = latin1(join(root, 'README.md'));
  for (const [, kind] of readme.matchAll(/^\| `-W([a-z-]+)` \|/gm))
    assert.ok(EXPLANATIONS.some((e) => e.kind === kind), kind);
  // The help texts for a message in general (no test of the line) are used.
  const general = EXPLANATIONS.filter((e) => !e.when && e.text && !/overflow|Too many|overwrite/.test(e.text.source));
  for (const e of general) assert.ok(used.has(e), e.text.source);
});

test('help texts that depend on the line read its fields', () => {
  const mnemonics = new Set(['LDX', 'RTS']);
  const at = (line, kinds) => fieldsOf(line, kinds);
  const table = [
    [{ kind: '', text: 'Syntax error' }, at(' ORG $C000', ' UUU NNNNN'), /need a label in column 1/],
    [{ kind: '', text: 'Syntax error' }, at(' .byte 1', ' UUUUU N'), /other assemblers/],
    [{ kind: '', text: 'Syntax error' }, at(' FOO 1', ' UUU N'), /neither a 6502 mnemonic/],
    [{ kind: 'operation-field', text: '' }, at('LDX #0', 'LLL CC'), /Column 1 holds labels/],
    [{ kind: 'operation-field', text: '' }, at('FOO #0', 'LLL CC'), /begins with no letter/],
    [{ kind: 'number', text: '' }, at(' LDA #%01', ' MMM PNNN'), /no binary numbers/],
    [{ kind: 'number', text: '' }, at(' LDA #$7G', ' MMM PNNN'), /counts as 0/],
  ];
  for (const [d, fields, say] of table) assert.match(explanationOf(d, { ...fields, mnemonics }).say, say, fields.line);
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

test('the hex dump', () => {
  const bytes = Uint8Array.from([0xa2, 0x00, 0x48, 0x45, 0x4c, 0x4c, 0x4f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x60]);
  assert.equal(
    hexDump(bytes, 0xc000),
    'C000  A2 00 48 45 4C 4C 4F 00  00 00 00 00 00 00 00 00  |..HELLO.........|\n' +
      'C010  60                                                |`|',
  );
  assert.ok(hexDump(bytes, null).startsWith('+0000  A2'));
});

test('the run request: the command line when it says the same, else the dialogue', () => {
  // The page starts with -W on; the table holds the runs without it.
  assert.equal(initialChoices().warnings, true);
  const all = { ...initialChoices(), warnings: false };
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


// A name the assembler opens, as its manual puts it: 1 to 12 characters, each
// printable ASCII (! to ~) but the slash; not the built-in table's; not one
// of `others` in any letter case.
function nameTaken(name, others) {
  const printable = [...name].every((c) => c >= '!' && c <= '~' && c !== '/');
  const same = (a, b) => a.toUpperCase() === b.toUpperCase();
  return name.length >= 1 && name.length <= 12 && printable && !same(name, 'optable.dat') && !others.some((o) => same(o, name));
}

test('file names: the page takes just the names the assembler opens, and says why it refuses one', () => {
  const others = ['MAIN.asm'];
  for (let c = 0; c < 0x180; c++)
    for (const name of [String.fromCharCode(c), `A${String.fromCharCode(c)}.ASM`])
      assert.equal(nameProblem(name, others) === null, nameTaken(name, others), JSON.stringify(name));
  for (const name of ['X', 'TWELVECHARS1', 'PART-2.ASM', '~$!#.%&', 'main.ASM2', 'OPTABLE.DA'])
    assert.equal(nameProblem(name, others), null, name);
  for (const [name, said] of [
    ['A/B.ASM', /^"A\/B\.ASM" holds a slash/],
    ['A B', /^"A B" holds a blank/],
    ['\u00c4.ASM', /^"\u00c4\.ASM" holds "\u00c4"; a file name has only printable ASCII/],
    ['TAB\t', /^"TAB\\t" holds "\\t"/],
    ['', /^A file name cannot be empty\.$/],
    ['THIRTEENCHARS', /^"THIRTEENCHARS" is 13 characters long; a file name has at most 12\.$/],
    ['OpTable.Dat', /^optable\.dat is the built-in opcode table; no file can take its name\.$/],
    ['main.ASM', /^There is a file "MAIN\.asm" already\.$/],
    [42, /^A file name is text; 42 is not\.$/],
    [null, /^A file name is text; null is not\.$/],
    [['A.ASM'], /^A file name is text; \["A\.ASM"\] is not\.$/],
  ])
    assert.match(nameProblem(name, others), said, JSON.stringify(name));
  // A hostile name is not repeated in full.
  assert.ok(nameProblem('X'.repeat(5000)).length < 120);
});

test('workspaces: files, a main file among them, known switches', () => {
  const good = { files: [{ name: 'MAIN.asm', raw: ' APPEND P2.ASM\r\n' }, { name: 'P2.ASM', raw: '\xff' }], main: 'MAIN.asm' };
  assert.equal(workspaceProblem(good), null);
  assert.equal(workspaceProblem({ ...good, main: 'p2.asm', choices: { prg: true } }), null);
  for (const [change, said] of [
    [{ files: [] }, /^It holds no files\.$/],
    [{ files: 'MAIN.asm' }, /^It holds no files\.$/],
    [{ main: 'OTHER.ASM' }, /^Its main file "OTHER\.ASM" is not one of its files\.$/],
    [{ main: 7 }, /^Its main file 7 is not one of its files\.$/],
    [{ main: undefined }, /^Its main file undefined is not one of its files\.$/],
    [{ files: [...good.files, { name: 'optable.dat', raw: '' }] }, /^optable\.dat is the built-in opcode table/],
    [{ files: [...good.files, { name: 'p2.asm', raw: '' }] }, /^There is a file "P2\.ASM" already\.$/],
    [{ files: [{ name: 'A/MAIN.asm', raw: '' }], main: 'A/MAIN.asm' }, /holds a slash/],
    [{ files: [{ name: 12, raw: '' }], main: 12 }, /^A file name is text; 12 is not\.$/],
    [{ files: [null] }, /^A file name is text; undefined is not\.$/],
    [{ files: [{ name: 'MAIN.asm', raw: '\u20ac' }] }, /^The text of "MAIN\.asm" is not Latin-1 bytes\.$/],
    [{ files: [{ name: 'MAIN.asm' }] }, /^The text of "MAIN\.asm" is not Latin-1 bytes\.$/],
    [{ choices: { listing: 'yes' } }, /^Its switch "listing" is neither on nor off\.$/],
    [{ choices: { turbo: true } }, /^It sets a switch "turbo" that this page does not have\.$/],
    [{ choices: [true] }, /^Its switches are not readable\.$/],
    [{ choices: null }, /^Its switches are not readable\.$/],
  ])
    assert.match(workspaceProblem({ ...good, ...change }) ?? 'taken', said, JSON.stringify(change));
});

test('share links are refused, whole and with the reason, when they break the rules or are damaged', async () => {
  const choices = initialChoices();
  const ok = fragmentOf({ main: 'A.ASM', choices, files: [['A.ASM', 2], ['B.ASM', 1]] }, Buffer.from(' Xy'));
  assert.deepEqual(await workspaceOfFragment(ok), {
    files: [{ name: 'A.ASM', raw: ' X' }, { name: 'B.ASM', raw: 'y' }],
    main: 'A.ASM',
    choices,
  });
  const bomb = Buffer.alloc(100 << 20); // 100 MB of zeros, about 100 KB packed
  for (const [fragment, said] of [
    [fragmentOf({ main: 'A/B.ASM', choices, files: [['A/B.ASM', 1]] }, Buffer.from(' ')), /^"A\/B\.ASM" holds a slash/],
    [fragmentOf({ main: 'A.ASM', choices, files: [[{ x: 1 }, 0], ['A.ASM', 0]] }), /^A file name is text; \{"x":1\} is not\.$/],
    [fragmentOf({ main: 'C.ASM', choices, files: [['A.ASM', 0]] }), /^Its main file "C\.ASM" is not one of its files\.$/],
    [fragmentOf({ choices, files: [['A.ASM', 0]] }), /^Its main file undefined is not one of its files\.$/],
    [fragmentOf({ main: 'A.ASM', choices, files: [['A.ASM', 0], ['OPTABLE.DAT', 0]] }), /^optable\.dat is the built-in opcode table/],
    [fragmentOf({ main: 'A.ASM', choices: { fast: true }, files: [['A.ASM', 0]] }), /^It sets a switch "fast"/],
    [fragmentOf({ main: 'A.ASM', files: [['THIRTEENCHARS', 0]] }), /is 13 characters long/],
    [fragmentOf({ main: 'A.ASM', files: [] }), /^It holds no files\.$/],
    [fragmentOf({ main: 'A.ASM', files: [['A.ASM', bomb.length]] }, bomb), /^It unpacks to more than 4 MB, more than the page takes\.$/],
    [fragmentOf({ main: 'A.ASM', files: [['A.ASM', 0]] }, Buffer.alloc(0), 2), /^It was made by another version of the page\.$/],
    [fragmentOf({ main: 'A.ASM', files: [['A.ASM', 2]] }, Buffer.from(' ')), /^It is damaged or cut short\.$/],
    [fragmentOf({ main: 'A.ASM', files: [['A.ASM', 0]] }, Buffer.from(' ')), /^It is damaged or cut short\.$/],
    [fragmentOf({ main: 'A.ASM', files: [['A.ASM', -1]] }, Buffer.from(' ')), /^It is damaged or cut short\.$/],
    [fragmentOf({ main: 'A.ASM', files: [['A.ASM']] }), /^It is damaged or cut short\.$/],
    [fragmentOf({ main: 'A.ASM', files: 'A.ASM' }), /^It is damaged or cut short\.$/],
    [fragmentOf('{"main": "A.ASM", fi'), /^It is damaged or cut short\.$/],
    [fragmentOf('null'), /^It is damaged or cut short\.$/],
    [ok.slice(0, -6), /^It is damaged or cut short\.$/],
    ['#w=not*base64', /^It is damaged or cut short\.$/],
    ['#w=', /^It is damaged or cut short\.$/],
  ])
    await assert.rejects(workspaceOfFragment(fragment), (e) => e instanceof Unreadable && said.test(e.message), String(said));
  // Many files claiming all the bytes each are refused before any is read.
  const many = Array.from({ length: 2000 }, (_, i) => [`F${i}.ASM`, 1 << 20]);
  await assert.rejects(workspaceOfFragment(fragmentOf({ main: 'F0.ASM', files: many }, Buffer.alloc(1 << 20))), /damaged/);
});

test('a share link is made only for what a link may hold', async () => {
  const at = (size) => ({ files: [{ name: 'A.ASM', raw: ' '.repeat(size) }], main: 'A.ASM', choices: initialChoices() });
  const header = JSON.stringify({ main: 'A.ASM', choices: initialChoices(), files: [['A.ASM', 0]] }).length;
  // The lead, the header (its length written with 7 digits instead of 1) and the bytes come to the cap.
  const size = SHARE_CAPACITY - 3 - (header + 6);
  assert.deepEqual(await workspaceOfFragment('#' + (await shareFragment(at(size)))), at(size));
  await assert.rejects(shareFragment(at(size + 1)), TooLarge);
  const files = Array.from({ length: 6000 }, (_, i) => ({ name: `F${i}.ASM`, raw: '' }));
  await assert.rejects(shareFragment({ files, main: 'F0.ASM', choices: {} }), /too many files/);
});

test('inflation stops at its cap while it runs, not after', async () => {
  const data = Buffer.from(Array.from({ length: 70000 }, (_, i) => (i * i) % 251));
  const packed = deflateRawSync(data);
  assert.deepEqual(Buffer.from(await inflate(piecesOf(packed), data.length)), data);
  await assert.rejects(inflate(piecesOf(packed), data.length - 1), TooLarge);
  await assert.rejects(inflate(piecesOf(packed.subarray(0, -10)), Infinity));
  await assert.rejects(inflate(piecesOf(Buffer.from('not deflate data at all')), Infinity));
  // 100 MB of zeros against a 4 MB cap: refused with most of the input never taken in.
  const bomb = deflateRawSync(Buffer.alloc(100 << 20), { level: 9 });
  const all = [...piecesOf(bomb)].length;
  let taken = 0;
  const counted = function* () {
    for (const piece of piecesOf(bomb)) {
      taken++;
      yield piece;
    }
  };
  await assert.rejects(inflate(counted(), 4 << 20), (e) => e instanceof TooLarge && /than 4 MB/.test(e.message));
  assert.ok(taken < all / 2, `${taken} of ${all} pieces taken`);
});

test('zip archives are refused past their cap, and when damaged', async () => {
  // Python's zipfile writes a deflated archive of 100 MB of zeros.
  const python = `
import io, sys, zipfile
out = io.BytesIO()
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as w:
    w.writestr('A.ASM', b' RTS')
    w.writestr('B.ASM', bytes(100 << 20))
sys.stdout.buffer.write(out.getvalue())
`;
  const run = spawnSync('python3', ['-c', python], { maxBuffer: 1 << 30 });
  assert.equal(run.status, 0, String(run.stderr));
  const zip = new Uint8Array(run.stdout);
  await assert.rejects(readZip(zip, 4 << 20), TooLarge);
  assert.equal((await readZip(zip)).length, 2);
  // Two stored files of 3 bytes each against caps of 6 and 5 bytes.
  const stored = writeZip(['A.ASM', 'B.ASM'].map((name) => ({ name, bytes: textToBytes(' NO') })));
  assert.equal((await readZip(stored, 6)).length, 2);
  await assert.rejects(readZip(stored, 5), TooLarge);
  const damaged = Uint8Array.from(stored);
  damaged.set([0xff, 0xff, 0xff, 0x7f], damaged.length - 6); // the central directory's place, far outside
  await assert.rejects(readZip(damaged), (e) => e instanceof Unreadable && e.message === 'It is a damaged zip archive.');
});
