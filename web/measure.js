// Times the page in headless Chromium, next to the native program: the time
// from opening the page to its first assembled program, the time to
// assemble the benchmark's full program (bench/gen.py) in the page, and the
// time from a key pressed to the frame that shows it, in a file of 10,000
// lines in the editor and in a plain text area. A tool
// for people, not a test: it prints figures and asserts nothing about them.
//
//   node web/measure.js SITE_HTML [--native CHAIN65] [--node CHAIN65_NODE] [--runs N]
//
// Chromium is found as the browser test finds it (CHAIN65_CHROMIUM, else
// chromium on the PATH).

import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

import { writeZip } from './page/zip.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const site = args[0];
if (!site || site.startsWith('--')) {
  console.error('usage: node web/measure.js SITE_HTML [--native CHAIN65] [--node CHAIN65_NODE] [--runs N]');
  process.exit(2);
}
const runs = Number(option('--runs', '20'));
const browserPath =
  process.env.CHAIN65_CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const FLAGS = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const min = (xs) => Math.min(...xs);
const ms = (x) => `${x.toFixed(1)} ms`;
const line = (what, xs) => console.log(`${what.padEnd(54)} median ${ms(median(xs)).padStart(9)}   min ${ms(min(xs)).padStart(9)}`);

// The full program, as the benchmark writes it.
const work = mkdtempSync(join(tmpdir(), 'chain65-measure-'));
execFileSync('python3', [join(root, 'bench', 'gen.py'), '--out', work, '--sizes', 'full', '--quiet']);
const full = join(work, 'full');
const sources = readFileSync(join(full, 'files.txt'), 'utf8').split('\n').filter(Boolean);
const zip = writeZip(sources.map((name) => ({ name, bytes: readFileSync(join(full, name)) })));

const browser = await chromium.launch({ executablePath: browserPath, args: FLAGS });
const address = pathToFileURL(resolve(site)).href;

// Opening the page: until the first program (the first example) is assembled and shown.
const loads = [];
for (let i = 0; i < runs; i++) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto(address);
  loads.push(await page.evaluate(async () => (await window.chain65.ready, window.chain65.timings.firstAssemble)));
  await context.close();
}

// The full program: loaded once, then assembled again and again.
const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
const page = await context.newPage();
await page.goto(address);
await page.evaluate(() => window.chain65.ready);
await page.setInputFiles('#load-input', { name: 'full.zip', mimeType: 'application/zip', buffer: Buffer.from(zip) });
await page.waitForFunction(() => /^Loaded/.test(document.getElementById('notice').textContent));
await page.selectOption('#main-file', 'main.asm');
const inPage = [];
const withPanes = [];
for (let i = 0; i < runs + 1; i++) {
  const before = await page.evaluate(() => window.chain65.runs);
  await page.click('#assemble');
  await page.waitForFunction((n) => window.chain65.runs > n, before);
  const run = await page.evaluate(() => window.chain65.lastRun);
  if (run.status !== 0) throw new Error(`the full program failed in the page: ${run.console.slice(-300)}`);
  if (i === 0) continue; // the first run after loading also warms the page
  inPage.push(run.ms);
  withPanes.push(run.total);
}
const objectBytes = (await page.evaluate(() => window.chain65.lastRun.files['main.obj'])).length;

// Typing: from each key's keydown to the second animation frame after it
// (the frame that shows the key painted), for characters and for Enter, in
// the middle of a file of 10,000 lines.
const bigFile = Array.from({ length: 10000 }, (_, i) => `L${i}       LDA  #$${(i & 255).toString(16)}   ; line ${i}`).join('\n');
async function typing(target, selector) {
  await target.evaluate(
    ({ selector, text }) => {
      const area = document.querySelector(selector);
      area.value = text;
      area.dispatchEvent(new Event('input'));
      area.focus();
      const middle = text.indexOf('\n', text.length >> 1);
      area.setSelectionRange(middle, middle);
      area.scrollTop = (area.scrollHeight - area.clientHeight) / 2;
      window.keyTimes = [];
      area.addEventListener('keydown', (e) => {
        const start = e.timeStamp;
        requestAnimationFrame(() => requestAnimationFrame(() => window.keyTimes.push(performance.now() - start)));
      });
    },
    { selector, text: bigFile },
  );
  const times = { key: [], enter: [] };
  for (let i = 0; i < runs; i++)
    for (const [kind, key] of [['key', 'x'], ['enter', 'Enter']]) {
      await target.keyboard.press(key);
      await target.waitForFunction(() => window.keyTimes.length > 0);
      times[kind].push(await target.evaluate(() => window.keyTimes.pop()));
    }
  return times;
}
const pageTyping = await typing(page, '#source');
const plain = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
await plain.setContent('<textarea id="plain" style="width:600px;height:600px" wrap="off"></textarea>');
const plainTyping = await typing(plain, '#plain');
await browser.close();

// A program run as a process, in the full program's folder.
function processTimes(command) {
  const times = [];
  for (let i = 0; i < runs + 1; i++) {
    const start = process.hrtime.bigint();
    const run = spawnSync(command, ['main'], { cwd: full, stdio: 'ignore' });
    if (run.status !== 0) throw new Error(`${command} main: status ${run.status}`);
    if (i > 0) times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return times;
}

console.log(`site ${site}; ${runs} runs each; the full program: ${sources.length} files, ${objectBytes} object bytes`);
line('page: opening to the first program assembled', loads);
line('page: the full program, the assembler run', inPage);
line('page: the full program, run and panes filled', withPanes);
line('page: a key typed in 10,000 lines, to its frame', pageTyping.key);
line('page: Enter typed in 10,000 lines, to its frame', pageTyping.enter);
line('plain text area: a key typed in 10,000 lines', plainTyping.key);
line('plain text area: Enter typed in 10,000 lines', plainTyping.enter);
if (option('--native')) line('native chain65 main (a process, start-up included)', processTimes(resolve(option('--native'))));
if (option('--node')) line('chain65-node main (node, start-up included)', processTimes(resolve(option('--node'))));
rmSync(work, { recursive: true, force: true });
