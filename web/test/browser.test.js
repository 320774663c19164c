// The site in a real headless Chromium, opened from its file:// address as a
// person opens a downloaded page. Every shipped example and every end-to-end
// case that the page can pose assembles to its expected bytes; files are made,
// named, chained, saved, loaded and shared through the page's own controls.
//
// Environment: CHAIN65_SITE (the site's index.html), CHAIN65_CHROMIUM (the
// browser; default: chromium on the PATH), CHAIN65_ARTEFACTS (where the
// screenshots go; default: artefacts/ beside the site's folder).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

import { readZip, writeZip } from '../page/zip.js';
import { fragmentOf } from './share_link.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SITE = resolve(process.env.CHAIN65_SITE ?? join(root, 'build-web', 'site', 'index.html'));
const BROWSER = process.env.CHAIN65_CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const ARTEFACTS = process.env.CHAIN65_ARTEFACTS ?? join(dirname(SITE), '..', 'artefacts');
const ADDRESS = pathToFileURL(SITE).href;
const latin1 = (path) => readFileSync(path).toString('latin1');
const bytes = (raw) => Buffer.from(raw, 'latin1');

// Headless, no GPU, and none of the browser's own traffic, which this
// machine's closed network refuses; Playwright starts it with a new profile.
const FLAGS = [
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

let browser;
before(async () => {
  assert.ok(existsSync(SITE), `${SITE} is missing: build the web target`);
  browser = await chromium.launch({ executablePath: BROWSER, args: FLAGS });
});
after(async () => browser?.close());

// A page of its own (a new context: its own storage), ready and assembled once.
async function open(address = ADDRESS, viewport = { width: 1280, height: 800 }) {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  const requests = [];
  page.on('pageerror', (e) => errors.push(e));
  page.on('crash', () => errors.push(new Error('the tab crashed')));
  page.on('request', (r) => requests.push(r.url()));
  await page.goto(address);
  await page.evaluate(() => window.chain65.ready);
  return { page, context, errors, requests };
}

async function runs(page) {
  return page.evaluate(() => window.chain65.runs);
}

// Assembles through the page's button (or `how`) and returns the run.
async function assemble(page, how = () => page.click('#assemble')) {
  const before = await runs(page);
  await how();
  await page.waitForFunction((n) => window.chain65.runs > n, before);
  return page.evaluate(() => window.chain65.lastRun);
}

// Replaces the workspace through the Load control, with a zip archive.
async function load(page, files, main) {
  const zip = writeZip(files.map((f) => ({ name: f.name, bytes: bytes(f.raw) })));
  await page.setInputFiles('#load-input', { name: 'work.zip', mimeType: 'application/zip', buffer: Buffer.from(zip) });
  await page.waitForFunction(() => /^Loaded/.test(document.getElementById('notice').textContent));
  if (main) await page.selectOption('#main-file', main);
}

async function noticed(page) {
  return page.textContent('#notice');
}

async function downloaded(page, selector) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

async function workspace(page) {
  return page.evaluate(() => window.chain65.workspace());
}

// Types a text into the editor with the keyboard, replacing what it holds.
async function type(page, text) {
  await page.click('#source');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Delete');
  await page.keyboard.type(text);
}

// The editor shows `file` with its caret on `line` and a mark of `kind`
// lying on that line, within the text area.
async function markedAt(page, file, line, kind) {
  assert.equal((await workspace(page)).current, file);
  const marks = page.locator(`.mark.${kind}[data-line="${line}"]`);
  assert.equal(await marks.count(), 1);
  const caret = await page.evaluate(() => {
    const area = document.getElementById('source');
    return area.value.slice(0, area.selectionStart).split('\n').length;
  });
  assert.equal(caret, line);
  const box = await marks.boundingBox();
  const area = await page.locator('#source').boundingBox();
  const geometry = await page.evaluate(() => {
    const s = getComputedStyle(document.getElementById('source'));
    return { lh: parseFloat(s.lineHeight), pad: parseFloat(s.paddingTop), top: document.getElementById('source').scrollTop };
  });
  assert.ok(Math.abs(box.y - (area.y + geometry.pad + (line - 1) * geometry.lh - geometry.top)) < 1.5);
  assert.ok(box.y >= area.y && box.y + box.height <= area.y + area.height);
}

function examples() {
  const dir = join(root, 'examples');
  return readdirSync(dir)
    .filter((name) => existsSync(join(dir, name, 'expected')))
    .map((name) => {
      const expected = join(dir, name, 'expected');
      const base = readdirSync(expected).find((f) => f.endsWith('.obj')).slice(0, -4);
      return { name, base, expected };
    });
}

// The end-to-end cases the page can pose: `chain65 [OPTIONS] BASE` with
// BASE.asm, options the page offers and the built-in opcode table, names the
// page takes and no set-up; or the dialogue with the answers the page gives
// for its switches. A case on a base case takes that one's parts, and its
// prepended lines, as tests/e2e/run_case.sh describes.
function pageCases() {
  const dir = join(root, 'tests', 'e2e', 'cases');
  const parameterOf = { '--prg': 'prg', '-W': 'warnings' };
  const found = [];
  for (const name of readdirSync(dir).sort()) {
    const c = join(dir, name);
    const baseCase = existsSync(join(c, 'base')) ? join(dir, latin1(join(c, 'base')).trim()) : null;
    const part = (f) => (existsSync(join(c, f)) || !baseCase ? join(c, f) : join(baseCase, f));
    const has = (f) => existsSync(part(f));
    if (['setup.sh', 'runner', 'no-optable', 'program-tree', 'generate.sh'].some(has) || !has('files')) continue;
    const names = readdirSync(part('files'));
    if (names.some((f) => !statSync(join(part('files'), f)).isFile() || !/^[!-.0-~]{1,12}$/.test(f))) continue;
    if (names.some((f) => f.toUpperCase() === 'OPTABLE.DAT')) continue;
    if (new Set(names.map((f) => f.toUpperCase())).size !== names.length) continue;
    const files = Object.fromEntries(names.map((f) => [f, latin1(join(part('files'), f))]));
    if (existsSync(join(c, 'prepend')))
      for (const line of latin1(join(c, 'prepend')).split('\n').filter(Boolean)) {
        const blank = line.indexOf(' ');
        files[line.slice(0, blank)] = line.slice(blank + 1) + '\n' + files[line.slice(0, blank)];
      }
    const args = has('args') ? latin1(part('args')).trim().split(/\s+/) : [];
    const options = args.filter((a) => a.startsWith('-'));
    const bases = args.filter((a) => !a.startsWith('-'));
    if (options.some((o) => !parameterOf[o])) continue;
    const choices = { listing: true, symbols: true, console: false, prg: false, warnings: false };
    for (const o of options) choices[parameterOf[o]] = true;
    let base;
    if (bases.length === 1 && !has('stdin')) {
      base = bases[0];
    } else if (bases.length === 0 && has('stdin')) {
      const m = /^(\w{1,8})\.asm\n\1\.obj\n\1\.lst\n([YN])\n([YN])\n([YN])\n$/.exec(latin1(part('stdin')));
      if (!m) continue;
      base = m[1];
      Object.assign(choices, { console: m[2] === 'N', symbols: m[3] === 'Y', listing: m[4] === 'Y' });
    } else continue;
    if (base.length > 8 || !(`${base}.asm` in files)) continue;
    const expected = join(c, 'expected');
    const outputs = existsSync(join(expected, 'files')) ? readdirSync(join(expected, 'files')) : [];
    if (outputs.some((f) => f !== `${base}.obj` && f !== `${base}.lst`)) continue;
    const read = (f) => (existsSync(join(expected, f)) ? latin1(join(expected, f)) : null);
    found.push({
      name,
      files,
      base,
      choices,
      expected: {
        status: Number(read('status').trim()),
        stdout: read('stdout'),
        stderr: read('stderr') ?? '',
        stderrW: read('stderr-W') ?? read('stderr') ?? '',
        files: Object.fromEntries(outputs.map((f) => [f, latin1(join(expected, 'files', f))])),
      },
    });
  }
  return found;
}

describe('the page from file://', () => {
  test('every example assembles to its expected object, listing and console text', async () => {
    const { page, errors, requests } = await open();
    for (const ex of examples()) {
      await page.selectOption('#examples', ex.name);
      const run = await assemble(page);
      assert.equal(run.status, 0, ex.name);
      assert.equal(run.console, latin1(join(ex.expected, `${ex.base}.out`)), `${ex.name}: console`);
      const object = await downloaded(page, '#download-object');
      assert.equal(object.name, `${ex.base}.obj`);
      assert.ok(object.bytes.equals(readFileSync(join(ex.expected, `${ex.base}.obj`))), `${ex.name}: object`);
      const listing = await downloaded(page, '#download-listing');
      assert.equal(listing.name, `${ex.base}.lst`);
      assert.ok(listing.bytes.equals(readFileSync(join(ex.expected, `${ex.base}.lst`))), `${ex.name}: listing`);
      const shown = await page.textContent('#pane-listing');
      assert.equal(shown, latin1(join(ex.expected, `${ex.base}.lst`)).replace(/\r\n/g, '\n'));
    }
    assert.deepEqual(errors, []);
    // One file: nothing else is fetched (data and blob addresses are the page's own).
    assert.deepEqual(requests.filter((u) => u !== ADDRESS && !/^(data|blob):/.test(u)), []);
  });

  test('the end-to-end cases it can pose give their exact output, status and files, with and without -W', async (t) => {
    const { page } = await open();
    const cases = pageCases();
    assert.ok(cases.length >= 70, `${cases.length} cases`);
    t.diagnostic(`${cases.length} of the end-to-end cases`);
    for (const c of cases) {
      const names = Object.keys(c.files);
      await load(page, names.map((f) => ({ name: f, raw: c.files[f] })), `${c.base}.asm`);
      for (const warnings of c.choices.warnings ? [true] : [false, true]) {
        for (const [id, on] of Object.entries({ ...c.choices, warnings })) await page.setChecked(`#option-${id}`, on);
        const run = await assemble(page);
        const what = `${c.name}${warnings ? ' with -W' : ''}`;
        assert.equal(run.status, c.expected.status, `${what}: status`);
        assert.equal(run.console, c.expected.stdout, `${what}: standard output`);
        assert.equal(run.errors, warnings ? c.expected.stderrW : c.expected.stderr, `${what}: standard error`);
        const made = Object.keys(run.files).filter((f) => !names.includes(f) && f !== 'optable.dat');
        assert.deepEqual(made.sort(), Object.keys(c.expected.files).sort(), `${what}: files made`);
        for (const [f, want] of Object.entries(c.expected.files)) assert.equal(run.files[f], want, `${what}: ${f}`);
      }
    }
  });

  test('an APPEND chain across two tabs, made and typed with the keyboard', async () => {
    const { page } = await open();
    await page.click('#new-file');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('MAIN.asm');
    await page.keyboard.press('Enter');
    await type(page, 'MAIN     ORG  $C000\n         JSR  SUB\n         RTS\n         APPEND PART2.ASM\n');
    await page.click('#new-file');
    await page.fill('#file-name', 'PART2.ASM');
    await page.press('#file-name', 'Enter');
    await type(page, 'SUB      ENTRY\n         LDA  #$41\n         RTS\n');
    await page.click('.tab[data-name="HELLO.asm"]');
    await page.click('#delete-file');
    await page.selectOption('#main-file', 'MAIN.asm');
    assert.deepEqual((await workspace(page)).files.map((f) => f.name), ['MAIN.asm', 'PART2.ASM']);
    const run = await assemble(page);
    assert.equal(run.status, 0, run.console);
    assert.match(run.console, /^Appending PART2\.ASM\r$/m);
    assert.equal(run.files['MAIN.obj'], bytes('\x20\x04\xc0\x60\xa9\x41\x60').toString('latin1'));
    assert.match(await page.textContent('#pane-object'), /^C000  20 04 C0 60 A9 41 60 /m);
    assert.match(await page.textContent('#pane-symbols'), /Local symbol table\. {2}\(PART2\.ASM\)/);
  });

  test('an error marks its line, in the file it is in, and a click goes there; with -W, the core names it', async () => {
    const { page } = await open();
    const table = [
      // a statement of the chained file
      {
        files: { 'MAIN.asm': 'MAIN ORG $C000\n JSR SUB\n APPEND PART2.ASM\n', 'PART2.ASM': "SUB ENTRY\n LDA #1\n DC H'0G'\n RTS\n" },
        at: ['PART2.ASM', 3, 5],
        message: 'Not a valid hex digit.',
      },
      // a reference the link step cannot satisfy, in the main file
      {
        files: { 'MAIN.asm': '; start\nMAIN ORG $C000\n JSR NOWHERE\n APPEND PART2.ASM\n', 'PART2.ASM': ' RTS\n' },
        at: ['MAIN.asm', 3, 6],
        message: 'Label NOWHERE not found.',
      },
      // a branch too far, found by the link step (CR LF line ends)
      {
        files: Object.fromEntries(
          ['BLINK.asm', 'FAR2.ASM'].map((f) => [f, latin1(join(root, 'tests/e2e/cases/error_branch_too_far_at_link/files', f)).replace(/\n/g, '\r\n')]),
        ),
        at: ['BLINK.asm', 2, 6],
        message: 'Branch too far.',
      },
    ];
    for (const { files, at, message } of table) {
      const names = Object.keys(files);
      await load(page, names.map((name) => ({ name, raw: files[name] })), names[0]);
      for (const warnings of [false, true]) {
        await page.setChecked('#option-warnings', warnings);
        await page.click(`.tab[data-name="${names[0] === at[0] ? names[1] : names[0]}"]`);
        const run = await assemble(page);
        assert.equal(run.status, 1);
        const problem = page.locator('#problems button');
        // Without -W the place comes from the console's dump; with it, from standard error.
        const said = warnings ? `${at[0]} line ${at[1]}, column ${at[2]}: ${message.slice(0, -1)}` : `${at[0]} line ${at[1]}: ${message}`;
        assert.equal(await problem.textContent(), said);
        assert.equal(await page.getAttribute('#result-tabs [aria-selected=true]', 'data-pane'), 'console');
        await problem.click();
        await markedAt(page, at[0], at[1], 'error');
      }
    }
    // -W warnings: marked too, and the run still writes its object.
    await load(page, [{ name: 'W.asm', raw: 'P ORG $C000\n\tLDA #1\n LDA $1G\n RTS\n' }], 'W.asm');
    await page.setChecked('#option-warnings', true);
    const run = await assemble(page);
    assert.equal(run.status, 0);
    const said = await page.locator('#problems button').allTextContents();
    assert.deepEqual(said.map((t) => t.split(':')[0]), ['W.asm line 2, column 1', 'W.asm line 2, column 6', 'W.asm line 3, column 6']);
    await page.locator('#problems button').nth(2).click();
    await markedAt(page, 'W.asm', 3, 'warning');
  });

  test('a failed run leaves the page usable, with a fresh instance', async () => {
    const { page } = await open();
    const made = () => page.evaluate(() => window.chain65.assembler.instances);
    await load(page, [{ name: 'PROG.asm', raw: 'PROG ORG $0800\n APPEND NOFILE.ASM\n' }], 'PROG.asm');
    let run = await assemble(page);
    assert.equal(run.status, 2);
    assert.match(await page.textContent('#problems'), /Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\. \(a file not found\)/);
    const afterFailure = await made();
    await type(page, 'PROG ORG $0800\n LDA #1\n RTS\n');
    run = await assemble(page, () => page.keyboard.press('Control+Enter'));
    assert.equal(run.status, 0);
    assert.equal(run.files['PROG.obj'], '\xa9\x01\x60');
    assert.equal(await made(), afterFailure + 1);
    run = await assemble(page);
    assert.equal(await made(), afterFailure + 1, 'a good run keeps its instance');
    await type(page, 'PROG ORG $0800\n LDA #1\n BAD\n');
    assert.equal((await assemble(page)).status, 1);
    await type(page, 'PROG ORG $0800\n RTS\n');
    run = await assemble(page);
    assert.deepEqual([run.status, run.files['PROG.obj']], [0, '\x60']);
    assert.equal(await made(), afterFailure + 2);
  });

  test('source text goes in as Latin-1 bytes', async () => {
    const { page } = await open();
    await load(page, [{ name: 'TEXT.asm', raw: 'TEXT ORG $1000\r\n DC C\'\xe9\'\r\n' }], 'TEXT.asm');
    let run = await assemble(page);
    assert.equal(run.files['TEXT.obj'], '\xe9');
    await type(page, "TEXT ORG $1000\n DC C'\u00fc\u20ac'\n");
    assert.match(await page.textContent('#notice'), /Latin-1 text: 1 other character\(s\) became "\?"/);
    run = await assemble(page);
    assert.equal(run.files['TEXT.obj'], '\xfc?');
    // Typed text takes the file's own line ends.
    assert.equal((await workspace(page)).files[0].raw, "TEXT ORG $1000\r\n DC C'\xfc?'\r\n");
  });

  test('the switches are the dialogue\'s answers; --prg', async () => {
    const { page } = await open();
    await page.selectOption('#examples', 'hello');
    await page.setChecked('#option-console', true);
    let run = await assemble(page);
    assert.equal(run.status, 0);
    assert.equal(run.files['HELLO.lst'], '');
    assert.match(run.console, /^Enter source file name:/);
    assert.match(run.console, /^ {3}17 C000 A2 00 {13}LDX {2}#0/m);
    assert.match(await page.textContent('#pane-symbols'), /^Global symbol table\.\n\nCHROUT {6}\$FFD2$/m);
    await page.setChecked('#option-symbols', false);
    await page.setChecked('#option-listing', false);
    run = await assemble(page);
    assert.doesNotMatch(run.console, /symbol table|C000 A2/);
    assert.match(await page.textContent('#status'), /answering HELLO\.asm \/ HELLO\.obj \/ HELLO\.lst \/ N \/ N \/ N/);
    // --prg: the object starts with its load address and downloads as a PRG file.
    for (const id of ['console', 'symbols', 'listing']) await page.setChecked(`#option-${id}`, id !== 'console');
    await page.setChecked('#option-prg', true);
    run = await assemble(page);
    assert.match(await page.textContent('#status'), /^Exit status 0: the object file was written\.  chain65 --prg HELLO/);
    const prg = await downloaded(page, '#download-object');
    const plain = readFileSync(join(root, 'examples/hello/expected/HELLO.obj'));
    assert.equal(prg.name, 'HELLO.prg');
    assert.ok(prg.bytes.equals(Buffer.concat([Buffer.from([0x00, 0xc0]), plain])));
    assert.match(await page.textContent('#pane-object'), /the load address \$C000, then 29 bytes\n\nC000  A2 00 BD/);
    // The other formats, as --format writes them; --prg allows its own alone.
    assert.equal(await page.isDisabled('#object-format'), true);
    await page.setChecked('#option-prg', false);
    run = await assemble(page);
    assert.deepEqual(await page.$$eval('#object-format option', (os) => os.map((o) => o.value)), [
      'bin', 'prg', 'ihex', 'mos', 'srec', 'xex', 'apple2',
    ]);
    await page.selectOption('#object-format', 'ihex');
    const hex = await downloaded(page, '#download-object');
    assert.equal(hex.name, 'HELLO.hex');
    assert.match(hex.bytes.toString('latin1'), /^:1DC00000A200BD/);
    assert.match(hex.bytes.toString('latin1'), /\n:00000001FF\n$/);
    await page.selectOption('#object-format', 'bin');
    assert.ok((await downloaded(page, '#download-object')).bytes.equals(plain));
  });

  test('save and load the whole set as a zip archive', async () => {
    const { page } = await open();
    await page.selectOption('#examples', 'multi');
    const saved = await downloaded(page, '#save');
    assert.equal(saved.name, 'MULTI.zip');
    const entries = await readZip(new Uint8Array(saved.bytes));
    const before = await workspace(page);
    assert.deepEqual(entries.map((e) => [e.name, Buffer.from(e.bytes).toString('latin1')]), before.files.map((f) => [f.name, f.raw]));
    const other = await open();
    await other.page.setInputFiles('#load-input', { name: 'MULTI.zip', mimeType: 'application/zip', buffer: saved.bytes });
    await other.page.waitForFunction(() => /^Loaded 3/.test(document.getElementById('notice').textContent));
    const after = await workspace(other.page);
    assert.deepEqual([after.files, after.main], [before.files, 'MULTI.asm']);
    const run = await assemble(other.page);
    assert.equal(run.files['MULTI.obj'], latin1(join(root, 'examples/multi/expected/MULTI.obj')));
    // Single files join the set as tabs.
    await other.page.setInputFiles('#load-input', { name: 'EXTRA.ASM', mimeType: 'text/plain', buffer: bytes(' RTS\n') });
    await other.page.waitForFunction(() => /^Loaded EXTRA/.test(document.getElementById('notice').textContent));
    assert.deepEqual((await workspace(other.page)).files.map((f) => f.name), ['MULTI.asm', 'MATH.ASM', 'PRINT.ASM', 'EXTRA.ASM']);
  });

  test('a share link reproduces the program exactly', async () => {
    const { page } = await open();
    const files = [
      { name: 'MAIN.asm', raw: "MAIN ORG $2000\r\n DC C'\xc4\xd6\xdc'\r\n APPEND TAIL.ASM\r\n" },
      { name: 'TAIL.ASM', raw: ' RTS\r ; a CR file\r\x1a' },
    ];
    await load(page, files, 'MAIN.asm');
    await page.setChecked('#option-symbols', false);
    const first = await assemble(page);
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('share-link').value !== '');
    const link = await page.inputValue('#share-link');
    assert.ok(link.startsWith(ADDRESS + '#w='));
    const other = await open(link);
    const shared = await workspace(other.page);
    assert.deepEqual([shared.files, shared.main, shared.choices.symbols], [files, 'MAIN.asm', false]);
    const again = await other.page.evaluate(() => window.chain65.lastRun);
    const outcome = ({ status, console, errors, files }) => ({ status, console, errors, files });
    assert.deepEqual(outcome(again), outcome(first));
    assert.match(await other.page.textContent('#notice'), /share link/);
    // The address drops the link once it is read, so a reload keeps later edits.
    assert.equal(other.page.url(), ADDRESS);
  });

  test('a hostile share link is refused with the reason, and the page stays as it was', async () => {
    const plain = await open();
    const before = await workspace(plain.page);
    // 100 MB of zeros, a link of about 136 KB.
    const bomb = fragmentOf({ main: 'BOMB.asm', files: [['BOMB.asm', 100 << 20]] }, Buffer.alloc(100 << 20));
    assert.ok(bomb.length < 150000, `${bomb.length} characters`);
    const { page, errors } = await open(ADDRESS + bomb);
    assert.equal(
      await noticed(page),
      'The share link was not loaded. It unpacks to more than 4 MB, more than the page takes.',
    );
    assert.deepEqual(await workspace(page), before);
    assert.equal((await page.evaluate(() => window.chain65.lastRun)).status, 0);
    // Opened in a tab that shows the page already: its own workspace stays as it is.
    await load(page, [{ name: 'MINE.asm', raw: 'MINE ORG $C000\n RTS\n' }], 'MINE.asm');
    const mine = await workspace(page);
    const slash = fragmentOf({ main: 'A/B.asm', choices: {}, files: [['A/B.asm', 5]] }, Buffer.from(' RTS\n'));
    const half = fragmentOf({ main: 'C.asm', files: [['B.asm', 5], ['C.asm', 5], ['b.ASM', 0]] }, Buffer.from(' RTS\n RTS\n'));
    for (const [fragment, said] of [
      [slash, 'The share link was not loaded. "A/B.asm" holds a slash; a file name cannot name a folder.'],
      [bomb, 'The share link was not loaded. It unpacks to more than 4 MB, more than the page takes.'],
      [half, 'The share link was not loaded. There is a file "B.asm" already.'],
    ]) {
      await page.evaluate((hash) => {
        location.hash = hash;
      }, fragment);
      await page.waitForFunction((text) => document.getElementById('notice').textContent === text, said);
      assert.deepEqual(await workspace(page), mine);
    }
    // A good link opened there loads and assembles.
    const source = 'GOOD ORG $0800\n RTS\n';
    const good = fragmentOf({ main: 'GOOD.asm', files: [['GOOD.asm', source.length]] }, bytes(source));
    const run = await assemble(page, () => page.evaluate((hash) => (location.hash = hash), good));
    assert.equal(await noticed(page), 'Loaded from the share link.');
    assert.deepEqual((await workspace(page)).files, [{ name: 'GOOD.asm', raw: source }]);
    assert.deepEqual([run.status, run.files['GOOD.obj']], [0, '\x60']);
    assert.deepEqual(errors, []);
  });

  test('Load… and the Name field refuse a name the page does not take, and say why', async () => {
    const { page, errors } = await open();
    const before = await workspace(page);
    const file = (name) => ({ name, mimeType: 'text/plain', buffer: bytes(' RTS\n') });
    const refused = [
      [[file('THIRTEENCHARS'), file('optable.dat')],
        'Left out: "THIRTEENCHARS" is 13 characters long; a file name has at most 12. ' +
          'optable.dat is the built-in opcode table; no file can take its name.'],
      [[file('A B.ASM')], 'Left out: "A B.ASM" holds a blank; a file name has none.'],
    ];
    for (const [files, said] of refused) {
      await page.setInputFiles('#load-input', files);
      await page.waitForFunction((text) => document.getElementById('notice').textContent === text, said);
      assert.deepEqual(await workspace(page), before);
    }
    // Taken and refused in one go: both said.
    await page.setInputFiles('#load-input', [file('GOOD.ASM'), file('\u00c4.ASM')]);
    await page.waitForFunction(() => /^Loaded GOOD\.ASM\. Left out: /.test(document.getElementById('notice').textContent));
    assert.match(await noticed(page), /Left out: "\u00c4\.ASM" holds "\u00c4"; a file name has only printable ASCII characters\.$/);
    assert.deepEqual((await workspace(page)).files.map((f) => f.name), [...before.files.map((f) => f.name), 'GOOD.ASM']);
    // A zip archive's files by the same rules.
    const zip = writeZip(['MAIN.asm', 'OPTABLE.DAT', 'main.ASM'].map((name) => ({ name, bytes: bytes(' RTS\n') })));
    const archive = { name: 'work.zip', mimeType: 'application/zip', buffer: Buffer.from(zip) };
    await page.setInputFiles('#load-input', [archive, file('EXTRA.ASM')]);
    await page.waitForFunction(() => /^Loaded 1 file/.test(document.getElementById('notice').textContent));
    assert.equal(
      await noticed(page),
      'Loaded 1 file(s) from work.zip. Left out: "EXTRA.ASM" was chosen with a zip archive; load it on its own. ' +
        'optable.dat is the built-in opcode table; no file can take its name. There is a file "MAIN.asm" already.',
    );
    assert.deepEqual((await workspace(page)).files.map((f) => f.name), ['MAIN.asm']);
    // The Name field refuses a name too long instead of cutting it short.
    await page.fill('#file-name', 'LONGERNAME.ASM');
    await page.press('#file-name', 'Enter');
    assert.equal(await noticed(page), '"LONGERNAME.ASM" is 14 characters long; a file name has at most 12.');
    assert.equal(await page.inputValue('#file-name'), 'MAIN.asm');
    assert.deepEqual((await workspace(page)).files.map((f) => f.name), ['MAIN.asm']);
    assert.deepEqual(errors, []);
  });

  test('the workspace is kept across a reload', async () => {
    const { page } = await open();
    await page.selectOption('#examples', 'tables');
    await page.waitForTimeout(400); // the page stores after 300 ms of quiet
    await page.reload();
    await page.evaluate(() => window.chain65.ready);
    assert.equal((await workspace(page)).main, 'TABLES.asm');
  });

  test('usable with the keyboard alone', async () => {
    const { page } = await open();
    await page.selectOption('#examples', 'multi');
    await page.locator('body').focus();
    let steps = 0;
    while ((await page.evaluate(() => document.activeElement?.id)) !== 'assemble' && steps++ < 40) await page.keyboard.press('Tab');
    const run = await assemble(page, () => page.keyboard.press('Enter'));
    assert.equal(run.status, 0);
    await page.focus('.tab[data-name="MULTI.asm"]');
    await page.keyboard.press('ArrowRight');
    assert.equal((await workspace(page)).current, 'MATH.ASM');
    await page.keyboard.press('End');
    assert.equal((await workspace(page)).current, 'optable.dat');
    assert.equal(await page.getAttribute('#source', 'readonly'), '');
    assert.match(await page.inputValue('#source'), /^ORA \$09\n/);
    await page.focus('#result-tabs [data-pane=console]');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await page.isVisible('#pane-object'), true);
  });

  test('screenshots at 1280x800 and on a phone, kept as artefacts', async () => {
    mkdirSync(ARTEFACTS, { recursive: true });
    // The multi example with a mistake in its second file, marked and gone to.
    const desk = await open();
    await desk.page.selectOption('#examples', 'multi');
    await desk.page.click('.tab[data-name="MATH.ASM"]');
    await desk.page.fill('#source', (await desk.page.inputValue('#source')).replace('         RTS', '         RTX'));
    assert.equal((await assemble(desk.page)).status, 1);
    await desk.page.click('#problems button');
    assert.equal(await desk.page.textContent('#problems'), 'MATH.ASM line 26: Syntax error.');
    await desk.page.screenshot({ path: join(ARTEFACTS, 'page-1280x800.png') });
    const phone = await open(ADDRESS, { width: 390, height: 844 });
    await phone.page.screenshot({ path: join(ARTEFACTS, 'page-phone.png'), fullPage: true });
    const fits = await phone.page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
    assert.ok(fits, 'nothing sticks out sideways on a phone');
    for (const f of ['page-1280x800.png', 'page-phone.png']) assert.ok(statSync(join(ARTEFACTS, f)).size > 10000);
  });
});
