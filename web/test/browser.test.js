// The site in a real headless Chromium, opened from its file:// address as a
// person opens a downloaded page. Every shipped example and every end-to-end
// case that the page can pose assembles to its expected bytes; files are made,
// named, chained, saved, loaded and shared through the page's own controls.
//
// Environment: CHAIN65_SITE (the site's index.html), CHAIN65_CHROMIUM (the
// browser; default: chromium on the PATH), CHAIN65_ARTEFACTS (where the
// screenshots go; default: artefacts/ beside the site's folder).

import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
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
const cases = join(root, 'tests', 'e2e', 'cases');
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
    const opened = [];
    for (const ex of examples()) {
      // A page of its own for each: Chromium lets one page start ten downloads.
      opened.push(await open());
      const { page } = opened.at(-1);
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
    assert.deepEqual(opened.flatMap((o) => o.errors), []);
    // One file: nothing else is fetched (data and blob addresses are the page's own).
    const requests = opened.flatMap((o) => o.requests);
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
        // An assembly error is listed with its place, with or without -W.
        const listed = await page.locator('#problems button.error').count();
        if (/^[^:\n]+:\d+:\d+: error: /m.test(c.expected.stderrW)) assert.ok(listed >= 1, `${what}: the error listed`);
        if (c.expected.status === 0) assert.equal(listed, 0, `${what}: no error listed`);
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
        // With -W the place is the run's own; without, that of the same run
        // with -W, which the page asks the module for.
        const said = `${at[0]} line ${at[1]}, column ${at[2]}: ${message.slice(0, -1)}`;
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

  test('the run reports its sources with their first lines, and its origin', async () => {
    const { page } = await open();
    const report = async () => page.evaluate(() => window.chain65.lastRun.report);
    const files = (dir) => readdirSync(join(cases, dir, 'files')).map((name) => ({ name, raw: latin1(join(cases, dir, 'files', name)) }));
    await load(page, files('error_branch_too_far_at_link'), 'BLINK.asm');
    await assemble(page);
    // BLINK.asm's line 2 is the run's second line; FAR2.ASM follows its APPEND at line 3.
    assert.deepEqual((await report()).sources, [{ name: 'BLINK.asm', firstLine: 0 }, { name: 'FAR2.ASM', firstLine: 3 }]);
    await load(page, files('lang_bytes_before_first_org'), 'PRE.asm');
    await assemble(page);
    assert.equal((await report()).origin, 0);
    assert.match(await page.textContent('#pane-object'), / from \$0000\n/);
    await page.selectOption('#examples', 'hello');
    await assemble(page);
    assert.deepEqual([(await report()).origin, (await report()).start], [0xc000, 0xc000]);
    assert.match(await page.textContent('#pane-object'), /^29 bytes from \$C000\n/);
  });

  test('a failed run leaves the page usable, with a fresh instance', async () => {
    const { page } = await open();
    const made = () => page.evaluate(() => window.chain65.assembler.instances);
    await load(page, [{ name: 'PROG.asm', raw: 'PROG ORG $0800\n APPEND NOFILE.ASM\n' }], 'PROG.asm');
    let run = await assemble(page);
    assert.equal(run.status, 2);
    assert.equal(await page.textContent('#problems button'), "PROG.asm line 2, column 9: cannot open 'NOFILE.ASM': no such file");
    assert.match(await page.textContent('#status'), /^Exit status 2: a file not found\.  PROG\.asm line 2: cannot open 'NOFILE\.ASM': no such file\./);
    assert.match(run.console, /Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\./);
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
    assert.match(await page.textContent('#status'), /^Exit status 0: the object file was written\.  chain65 --prg -W HELLO/);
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

  test('the main file is the head of the chain, the file no APPEND names, as the assembler reads it', async () => {
    const { page } = await open();
    await load(page, [
      { name: 'PART.ASM', raw: " DC C'APPEND X.ASM'\r\n APPEND\r\n" },
      { name: 'HEAD.asm', raw: 'HEAD     org  $1000\r\nGO       append part.asm ; the rest\r\n' },
    ]);
    assert.equal((await workspace(page)).main, 'HEAD.asm');
  });

  test('the Run tab runs the object: HELLO greets, a step moves the registers, the screen shows the pixels, keys reach $FF, Stop ends an endless loop', async () => {
    const { page, errors } = await open();
    await page.selectOption('#examples', 'hello');
    await assemble(page);
    await page.click('[data-pane=run]');
    await page.click('#run-go');
    await page.waitForFunction(() => /returned/.test(document.getElementById('run-state').textContent));
    assert.equal(await page.textContent('#run-output'), 'HELLO, WORLD!\n');
    assert.match(await page.textContent('#run-state'), /^The program returned after \d+ cycles\.$/);
    // From the start again, one instruction: LDX #0 at $C000.
    await page.click('#run-reset');
    assert.match(await page.textContent('#run-registers'), /PC=C000 .*\n.*\n at PC: \$C000  A2 00 +LDX/);
    await page.click('#run-step');
    const stepped = await page.textContent('#run-registers');
    assert.match(stepped, /\[PC=C002\]/);
    assert.match(stepped, /cycles 2 in all/);
    // The disassembly from PC, with the program's names.
    const listed = await page.textContent('#run-disassembly');
    assert.match(listed, /^> C002  BD 0E C0  LOOP: LDA MESSAGE,X\n  C005  F0 06 +BEQ DONE\n/);
    // Memory at a symbol: the text of the greeting.
    await page.fill('#run-address', 'MESSAGE');
    await page.dispatchEvent('#run-address', 'change');
    assert.match(await page.textContent('#run-memory'), /^C000 .* 48 45  \|.{14}HE\|\nC010 .*\|LLO, WORLD!\.\./);
    // The cycles of the whole run are chain65-sim's for the same object.
    await page.click('#run-go');
    await page.waitForFunction(() => /returned/.test(document.getElementById('run-state').textContent));
    const pageCycles = /after (\d+) cycles/.exec(await page.textContent('#run-state'))[1];
    const sim = join(dirname(SITE), '..', 'chain65-sim-node');
    if (existsSync(sim)) {
      const simRun = spawnSync('node', [sim, '--load', '0xC000', '-c', join(root, 'examples/hello/expected/HELLO.obj')], { encoding: 'latin1' });
      assert.equal(simRun.stdout, 'HELLO, WORLD!\n');
      assert.equal(simRun.stderr.trim(), `${pageCycles} cycles`);
    }
    // The screen: each byte its offset's colour, read back from the canvas.
    await page.selectOption('#examples', 'screen');
    await assemble(page);
    await page.click('#run-go');
    await page.waitForFunction(() => /returned/.test(document.getElementById('run-state').textContent));
    const pixel = (x, y) =>
      page.evaluate(([x, y]) => [...document.getElementById('run-screen').getContext('2d').getImageData(x * 8 + 4, y * 8 + 4, 1, 1).data].slice(0, 3), [x, y]);
    assert.deepEqual(await pixel(0, 0), [0, 0, 0]); // colour 0, black
    assert.deepEqual(await pixel(1, 0), [255, 255, 255]); // colour 1, white
    assert.deepEqual(await pixel(2, 3), [0x88, 0, 0]); // offset 98: colour 2, red
    await page.fill('#run-address', '$0200');
    await page.dispatchEvent('#run-address', 'change');
    assert.match(await page.textContent('#run-memory'), /^0200  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F/);
    // A byte the program stores is marked as changed in the view: from a
    // fresh start, the tenth instruction stores 1 at $0201.
    await page.click('#run-reset');
    assert.equal(await page.locator('#run-memory mark').count(), 0);
    await page.evaluate(() => {
      for (let i = 0; i < 9; i++) window.chain65.runPane.machine.step();
    });
    await page.click('#run-step');
    assert.deepEqual(await page.locator('#run-memory mark').allTextContents(), [' 01']);
    // Keys: the program echoes what reaches $FF, and a full stop ends it.
    await page.selectOption('#examples', 'keys');
    await assemble(page);
    await page.click('#run-go');
    // Keys once it waits for them: its start clears $FF.
    await page.waitForFunction(() => /cycles [1-9]\d* in all/.test(document.getElementById('run-registers').textContent));
    await page.focus('#run-screen');
    for (const [n, key] of ['H', 'i', '.'].entries()) {
      await page.keyboard.press(key);
      await page.waitForFunction((n) => document.getElementById('run-output').textContent.length > n, n);
    }
    await page.waitForFunction(() => /returned/.test(document.getElementById('run-state').textContent));
    assert.equal(await page.textContent('#run-output'), 'Hi.\n');
    // A loop without end: the budget keeps the page alive, Stop ends it.
    await load(page, [{ name: 'SPIN.asm', raw: 'SPIN     ORG  $1000\r\nL        INX\r\n         JMP  L\r\n' }]);
    await assemble(page);
    await page.click('[data-pane=run]');
    await page.click('#run-go');
    await page.waitForTimeout(300);
    assert.equal(await page.textContent('#run-state'), 'Running…');
    // No accessibility violation while it runs, the Run tab in view.
    await page.addScriptTag({ path: join(root, 'web/node_modules/axe-core/axe.min.js') });
    const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
    assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), []);
    await assemble(page); // the page answers while it runs
    await page.click('#run-stop');
    assert.equal(await page.textContent('#run-state'), 'Stopped.');
    // A jump to itself, and an illegal opcode, stop the run with their place.
    await load(page, [{ name: 'SELF.asm', raw: 'SELF     ORG  $1000\r\nL        JMP  L\r\n' }]);
    await assemble(page);
    await page.click('[data-pane=run]');
    await page.click('#run-go');
    await page.waitForFunction(() => /jumps to itself/.test(document.getElementById('run-state').textContent));
    assert.match(await page.textContent('#run-state'), /^Stopped at \$1000: it jumps to itself/);
    await load(page, [{ name: 'BAD.asm', raw: 'BAD      ORG  $1000\r\n         NOP\r\n         DC   H\'02\'\r\n' }]);
    await assemble(page);
    await page.click('[data-pane=run]');
    await page.click('#run-go');
    await page.waitForFunction(() => /illegal/.test(document.getElementById('run-state').textContent));
    assert.match(await page.textContent('#run-state'), /^Stopped: illegal opcode at \$1001/);
    assert.deepEqual(errors, []);
  });

  test('a breakpoint set on a line number stops the run there, across the APPEND tabs, and the statement at PC is marked', async () => {
    const { page } = await open();
    // The line a gutter click at the middle of line `n` names.
    const clickLine = async (n) => {
      const box = await page.locator('#source').boundingBox();
      const lh = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('source')).lineHeight));
      const top = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('source')).paddingTop));
      const gutter = await page.locator('.gutter').boundingBox();
      await page.mouse.click(gutter.x + 4, box.y + top + (n - 0.5) * lh);
    };
    await page.selectOption('#examples', 'hello');
    await assemble(page);
    await clickLine(19); // JSR CHROUT
    assert.match(await noticed(page), /^Breakpoint on HELLO\.asm line 19/);
    assert.equal(await page.locator('.mark.breakpoint').count(), 1);
    await page.click('[data-pane=run]');
    await page.click('#run-go');
    await page.waitForFunction(() => /breakpoint/.test(document.getElementById('run-state').textContent));
    assert.equal(await page.textContent('#run-state'), 'Stopped at the breakpoint at $C007.');
    assert.equal(await page.getAttribute('.mark.current', 'data-line'), '19');
    // On: the next stop is the same breakpoint, one character later.
    assert.equal(await page.textContent('#run-output'), '');
    await page.click('#run-go');
    await page.waitForFunction(() => document.getElementById('run-output').textContent === 'H');
    await page.waitForFunction(() => /breakpoint/.test(document.getElementById('run-state').textContent));
    // A line without bytes takes no breakpoint.
    await clickLine(1);
    assert.match(await noticed(page), /placed no bytes/);
    // In a file the chain APPENDs: PRSTR's first instruction in PRINT.ASM.
    await page.selectOption('#examples', 'multi');
    await assemble(page);
    await page.click('.tab[data-name="PRINT.ASM"]');
    await clickLine(9);
    await page.click('.tab[data-name="MULTI.asm"]');
    await page.click('[data-pane=run]');
    await page.click('#run-go');
    await page.waitForFunction(() => /breakpoint/.test(document.getElementById('run-state').textContent));
    assert.equal((await workspace(page)).current, 'PRINT.ASM');
    assert.equal(await page.getAttribute('.mark.current', 'data-line'), '9');
    // Step over a JSR: HELLO's first call prints H and returns, in one step.
    await page.selectOption('#examples', 'hello');
    await assemble(page);
    await clickLine(19); // the breakpoint off again
    await page.click('#run-reset');
    await page.click('#run-go');
    await page.waitForFunction(() => /returned/.test(document.getElementById('run-state').textContent));
    await page.click('#run-reset');
    for (let i = 0; i < 3; i++) await page.click('#run-step'); // LDX, LDA, BEQ
    await page.click('#run-over');
    await page.waitForFunction(() => /Stopped at the breakpoint at \$C00A/.test(document.getElementById('run-state').textContent));
    assert.equal(await page.textContent('#run-output'), 'H');
    // Run to cursor: on to the RTS at DONE, line 22, with the text printed.
    await page.click('.tab[data-name="HELLO.asm"]');
    await page.evaluate(() => {
      const area = document.getElementById('source');
      const at = area.value.split('\n').slice(0, 21).join('\n').length + 1;
      area.setSelectionRange(at, at);
    });
    await page.click('#run-cursor');
    await page.waitForFunction(() => /\$C00D/.test(document.getElementById('run-state').textContent));
    assert.equal(await page.textContent('#run-output'), 'HELLO, WORLD!\n');
    assert.equal(await page.getAttribute('.mark.current', 'data-line'), '22');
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
    assert.equal(await page.isVisible('#pane-run'), true);
  });

  test('each mistake a learner makes is explained beside its message, the first error said in the status line', async () => {
    const { page } = await open();
    const far = latin1(join(root, 'tests/e2e/cases/error_branch_too_far_at_link/files/BLINK.asm'));
    const far2 = latin1(join(root, 'tests/e2e/cases/error_branch_too_far_at_link/files/FAR2.ASM'));
    // Each mistake: its files, the diagnostic's place and text, and what
    // the explanation beside it must say.
    const mistakes = [
      { raw: ' ORG $C000\n RTS\n', at: 1, text: 'Syntax error', say: /need a label in column 1/ },
      { raw: 'P ORG $C000\nVERYLONG\tLDA #1\n RTS\n', at: 2, text: 'Label error', say: /with a tab, the label runs on/ },
      { raw: 'P ORG $C000\nVERYLONG\tLDA #1\n RTS\n', at: 2, text: 'tab outside quotes', say: /a tab is an ordinary character/ },
      { raw: 'P ORG $C000\nLDX #0\n RTS\n', at: 2, text: "operation field '#0'", say: /Column 1 holds labels: the instruction there became a label/ },
      { raw: 'P ORG $C000\n .byte 1\n', at: 2, text: 'Syntax error', say: /\.byte, \.word or \.org come from other assemblers/ },
      { raw: ' *=$C000\n RTS\n', at: 1, text: "operation field '*=$C000'", say: /\*= from other assemblers/ },
      { raw: 'P ORG $C000\n LDA #%0001\n RTS\n', at: 2, text: "invalid number '%0001'", say: /no binary numbers/ },
      { files: { 'BLINK.asm': far, 'FAR2.ASM': far2 }, at: 2, text: 'Branch too far', say: /reaches only 128 bytes back/ },
      { raw: 'P ORG $C000\n LDA NOWHERE\n', at: 2, text: 'Label NOWHERE not found', say: /No label of that name/ },
      { raw: 'P ORG $C000\nP ORG $C001\n', at: 2, text: 'Duplicate label', say: /defined only once/ },
      { raw: 'P ORG $C000\n LDA @1\n', at: 2, text: 'Operator error', say: /starts no operand/ },
      { raw: "P ORG $C000\n LDA #'A\n", at: 2, text: 'String error', say: /closing quote/ },
      { raw: 'P ORG $C000\nQ ORG $B000\n', at: 2, text: 'ORG below current address', say: /may only move on/ },
      { raw: "P ORG $C000\n DC X'1'\n", at: 2, text: 'Bad DC command', say: /DC takes one item/ },
      { raw: "P ORG $C000\n DC H'0'\n", at: 2, text: 'Uneven number of digits in hex string', say: /two hex digits each/ },
      { raw: "P ORG $C000\n DC H'0G'\n", at: 2, text: 'Not a valid hex digit', say: /only the digits 0-9 and A-F/ },
      { raw: 'P ORG $C000\n LDA 1,Q\n', at: 2, text: 'Label error', say: /followed by X or Y/ },
      { raw: 'P ORG $C000\n FOO 1\n', at: 2, text: 'Syntax error', say: /neither a 6502 mnemonic nor a directive/ },
      { raw: 'P ORG $C000\n STA #5\n RTS\n', at: 2, text: 'STA has no immediate mode', say: /no such addressing mode/ },
      { raw: 'P ORG $C000\nL NOP\nL NOP\n RTS\n', at: 3, text: 'local label L defined again', say: /every reference finds the first/ },
      { raw: "P ORG $C000\n DC C'A',H'00'\n", at: 2, text: 'text after the DC item', say: /the text after it is ignored/ },
      { raw: `P ORG $C000\n LDA #1 ; ${'x'.repeat(80)}\n`, at: 2, text: 'line longer than 80', say: /keeps 80 characters/ },
      { raw: 'P ORG $C000\n LDA ZP\nZP GEQU $10\n', at: 2, text: 'ZP ($10) is on the zero page', say: /longer absolute form/ },
      { raw: 'P ORG $C000\n APPEND NOFILE.ASM\n', at: 2, text: "cannot open 'NOFILE.ASM'", say: /not in the workspace/ },
    ];
    for (const m of mistakes) {
      const files = m.files ?? { 'PROG.asm': m.raw };
      const names = Object.keys(files);
      await load(page, names.map((name) => ({ name, raw: files[name] })), names[0]);
      const run = await assemble(page);
      const items = page.locator('#problems li');
      const said = await items.evaluateAll((lis) => lis.map((li) => ({ message: li.querySelector('.problem')?.textContent, help: li.querySelector('.explain')?.textContent ?? '' })));
      const found = said.find((p) => p.message.startsWith(`${names[0]} line ${m.at},`) && p.message.includes(`: ${m.text}`));
      assert.ok(found, `${m.text}: listed at line ${m.at}, in ${JSON.stringify(said)}`);
      assert.match(found.help, m.say, m.text);
      assert.match(found.help, / Fix: ./, m.text);
      if (run.status !== 0 && !/^[a-z]/.test(m.text))
        assert.ok((await page.textContent('#status')).includes(`${names[0]} line ${m.at}: ${m.text}.`), m.text);
    }
    // The status line, a live region, says the error in words.
    assert.equal(await page.getAttribute('#status', 'role'), 'status');
  });

  test('Align fields re-spaces a file and keeps the bytes it assembles to', async () => {
    const { page } = await open();
    for (const ex of examples()) {
      await page.selectOption('#examples', ex.name);
      const expected = latin1(join(ex.expected, `${ex.base}.obj`));
      // The example squeezed: every run of blanks one blank, except in
      // lines with quotes, which Align fields leaves as they are.
      const squeezed = (await workspace(page)).files.map((f) => ({
        name: f.name,
        raw: f.raw.split('\n').map((l) => (/['"]/.test(l) ? l : l.replace(/ +/g, ' '))).join('\n'),
      }));
      await load(page, squeezed, (await workspace(page)).main);
      assert.equal((await assemble(page)).files[`${ex.base}.obj`], expected, `${ex.name} squeezed`);
      for (const f of squeezed) {
        await page.click(`.tab[data-name="${f.name}"]`);
        await page.click('#align');
        const now = (await workspace(page)).files.find((g) => g.name === f.name).raw;
        assert.notEqual(now, f.raw, `${ex.name} ${f.name}: re-spaced`);
        assert.equal(await page.inputValue('#source'), now.replace(/\r\n?/g, '\n'));
      }
      assert.equal((await assemble(page)).files[`${ex.base}.obj`], expected, `${ex.name} aligned`);
    }
    // Fields at columns 1, 10 and 15; a line with a tab stays.
    await load(page, [{ name: 'A.asm', raw: 'P ORG $C000\nLOOP LDA #1 ; one\n\tRTS\n' }], 'A.asm');
    await page.click('#align');
    assert.equal((await workspace(page)).files[0].raw, 'P        ORG  $C000\nLOOP     LDA  #1 ; one\n\tRTS\n');
  });

  test('the editor paints the assembler\'s own tokens', async () => {
    const { page } = await open();
    await page.selectOption('#examples', 'hello');
    const painted = async (cls) => page.locator(`.highlight .t-${cls}`).allTextContents();
    assert.ok((await painted('L')).includes('LOOP'));
    assert.ok((await painted('M')).includes('LDA'));
    assert.ok((await painted('D')).includes('ORG'));
    assert.ok((await painted('N')).includes('$C000'));
    assert.ok((await painted('S')).includes("C'HELLO, WORLD!'"));
    assert.ok((await painted('C')).some((t) => t.includes('KERNAL: print the character')));
    // The painted text is the editor's, character for character, in its place.
    const lines = (await page.inputValue('#source')).split('\n');
    const shown = (await page.textContent('.highlight')).split('\n');
    assert.deepEqual(shown, lines.slice(0, shown.length));
    await type(page, ' org $C000\n');
    assert.deepEqual(await painted('U'), ['org']); // ORG needs a label
  });

  test('axe-core finds no accessibility violation, in the default state and with errors', async () => {
    const { page } = await open();
    await page.addScriptTag({ path: join(root, 'web/node_modules/axe-core/axe.min.js') });
    const violations = async () =>
      (await page.evaluate(async () => (await window.axe.run(document)).violations)).map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
    assert.deepEqual(await violations(), []);
    await load(page, [{ name: 'PROG.asm', raw: 'P ORG $C000\nLDX #0\n ORG $C100\n' }], 'PROG.asm');
    assert.equal((await assemble(page)).status, 1);
    assert.ok((await page.locator('#problems .explain').count()) >= 2);
    assert.deepEqual(await violations(), []);
    // The file tabs control a tab panel, named by the tab in view.
    const tab = page.locator('#file-tabs [aria-selected=true]');
    assert.equal(await tab.getAttribute('aria-controls'), 'editor');
    assert.equal(await page.getAttribute('#editor', 'role'), 'tabpanel');
    assert.equal(await page.getAttribute('#editor', 'aria-labelledby'), await tab.getAttribute('id'));
    // -W and --prg say what they do in visible text.
    assert.match(await page.textContent('label:has(#option-warnings)'), /file, line and column/);
    assert.match(await page.textContent('label:has(#option-prg)'), /load address/);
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
    assert.equal(await desk.page.textContent('#problems button'), 'MATH.ASM line 26, column 10: Syntax error');
    assert.match(await desk.page.textContent('#problems .explain'), /neither a 6502 mnemonic nor a directive/);
    await desk.page.screenshot({ path: join(ARTEFACTS, 'page-1280x800.png') });
    // The debugger at work: HELLO stopped at a breakpoint in its loop.
    await desk.page.selectOption('#examples', 'hello');
    await assemble(desk.page);
    const box = await desk.page.locator('#source').boundingBox();
    const lh = await desk.page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('source')).lineHeight));
    const gutter = await desk.page.locator('.gutter').boundingBox();
    await desk.page.mouse.click(gutter.x + 4, box.y + 18.5 * lh + 2); // JSR CHROUT, line 19
    await desk.page.click('[data-pane=run]');
    await desk.page.click('#run-go');
    await desk.page.waitForFunction(() => /breakpoint/.test(document.getElementById('run-state').textContent));
    for (let n = 1; n <= 5; n++) {
      await desk.page.click('#run-go');
      await desk.page.waitForFunction((n) => document.getElementById('run-output').textContent.length === n, n);
      await desk.page.waitForFunction(() => /breakpoint/.test(document.getElementById('run-state').textContent));
    }
    assert.equal(await desk.page.textContent('#run-output'), 'HELLO');
    await desk.page.screenshot({ path: join(ARTEFACTS, 'page-debugger.png') });
    const phone = await open(ADDRESS, { width: 390, height: 844 });
    await phone.page.screenshot({ path: join(ARTEFACTS, 'page-phone.png'), fullPage: true });
    const fits = await phone.page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
    assert.ok(fits, 'nothing sticks out sideways on a phone');
    for (const f of ['page-1280x800.png', 'page-debugger.png', 'page-phone.png']) assert.ok(statSync(join(ARTEFACTS, f)).size > 10000);
  });
});
