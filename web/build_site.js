// Builds the single-file site: the page with its style, its script, the
// assembler's WebAssembly module, the opcode table and the shipped examples
// all inside one HTML file, which loads from file:// as from any static host.
//
//   node web/build_site.js GLUE_JS MODULE_WASM OUT_HTML
//
// GLUE_JS and MODULE_WASM are the Emscripten build of the page's entry point.

import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import * as esbuild from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..');

// A file's bytes as a byte string (one character per byte, Latin-1).
const raw = (path) => readFileSync(path).toString('latin1');

// The shipped examples: every folder of examples/ with an expected object,
// its sources, its main file and the line of examples/README.md about it.
function examples() {
  const dir = join(root, 'examples');
  const readme = raw(join(dir, 'README.md'));
  const found = [];
  for (const name of readdirSync(dir).sort()) {
    const folder = join(dir, name);
    if (!statSync(folder).isDirectory()) continue;
    const objects = readdirSync(join(folder, 'expected')).filter((f) => f.endsWith('.obj'));
    if (objects.length === 0) continue;
    const base = objects[0].slice(0, -4);
    const files = readdirSync(folder)
      .filter((f) => f !== 'expected' && statSync(join(folder, f)).isFile())
      .map((f) => ({ name: f, raw: raw(join(folder, f)) }));
    const main = files.find((f) => f.name.toUpperCase() === `${base}.ASM`.toUpperCase());
    const row = new RegExp('^\\| `' + name + '` \\|[^|]*\\| ([^|]*) \\|$', 'm').exec(readme);
    files.sort((a, b) => (a === main ? -1 : b === main ? 1 : a.name.localeCompare(b.name)));
    found.push({ name, title: row ? row[1].replace(/`/g, '') : name, main: main.name, files });
  }
  return found;
}

async function build(gluePath, wasmPath, outPath) {
  const data = {
    wasm: readFileSync(wasmPath).toString('base64'),
    optable: raw(join(root, 'data', 'optable.dat')),
    examples: examples(),
  };
  const inline = {
    name: 'inline',
    setup(b) {
      b.onResolve({ filter: /^site-data$/ }, () => ({ path: 'site-data', namespace: 'inline' }));
      b.onResolve({ filter: /^chain65-glue$/ }, () => ({ path: resolve(gluePath) }));
      b.onLoad({ filter: /.*/, namespace: 'inline' }, () => ({ contents: JSON.stringify(data), loader: 'json' }));
    },
  };
  const script = await esbuild.build({
    entryPoints: [join(here, 'page', 'main.js')],
    bundle: true,
    format: 'iife',
    minify: true,
    write: false,
    charset: 'utf8',
    legalComments: 'none',
    target: ['chrome100', 'firefox100', 'safari15'],
    plugins: [inline],
  });
  const style = await esbuild.transform(readFileSync(join(here, 'page', 'style.css'), 'utf8'), {
    loader: 'css',
    minify: true,
  });
  // Inside an inline script, "</script" and "<!--" would end or change it.
  const js = script.outputFiles[0].text.replace(/<\/script/gi, '<\\/script').replace(/<!--/g, '<\\!--');
  const html = readFileSync(join(here, 'page', 'index.html'), 'utf8')
    .replace('<style>/* style.css */</style>', () => `<style>${style.code.trim()}</style>`)
    .replace('<script>/* page.js */</script>', () => `<script>${js.trim()}</script>`);
  mkdirSync(dirname(outPath), { recursive: true });
  writeFileSync(outPath, html);
}

const [gluePath, wasmPath, outPath] = process.argv.slice(2);
if (!outPath) {
  console.error('usage: node web/build_site.js GLUE_JS MODULE_WASM OUT_HTML');
  process.exit(2);
}
await build(gluePath, wasmPath, outPath);
