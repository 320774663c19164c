// The playground page: source files in tabs, the assembler run in the page,
// its outputs in panes, and the ways to keep and pass on a program (files,
// a zip archive, a share link, the browser's storage).

import createChain65 from 'chain65-glue';
import site from 'site-data';

import { Assembler } from './assembler.js';
import { bytesToText, editorTextOf, lineEndOf, rawOfEditorText, textToBytes, toLatin1 } from './bytes.js';
import { Editor } from './editor.js';
import { explanationOf, fieldsOf } from './explanations.js';
import { hexDump, symbolTablesOf } from './outputs.js';
import { initialChoices, OPTIONS, runRequest } from './request.js';
import { SHARE_CAPACITY, shareFragment, workspaceOfFragment } from './share.js';
import { RunPane } from './run_pane.js';
import { sourceLines } from './source_lines.js';
import { nameProblem, OPTABLE, workspaceProblem } from './workspace_rules.js';
import { readZip, TooLarge, Unreadable, writeZip } from './zip.js';

const STORE_KEY = 'chain65.workspace';
const $ = (id) => document.getElementById(id);

const state = {
  files: [], // {name, raw, eol}: the file's bytes as a byte string, and the
  // line end its edits take (its first, so an emptied file keeps it)
  current: null, // the name of the file in the editor (OPTABLE for the table)
  main: null,
  choices: initialChoices(),
  result: null,
};

const assembler = new Assembler(textToBytes(atob(site.wasm)), createChain65);
const editor = new Editor($('editor'));
let tools = null; // the module's tokens and alignment, once it is there

// What the page offers to its tests and to people measuring it.
const page = {
  timings: {},
  assembler,
  workspace: () => JSON.parse(JSON.stringify({ ...workspace(), current: state.current })),
};
window.chain65 = page;

function fileNamed(name) {
  return state.files.find((f) => f.name.toUpperCase() === name.toUpperCase());
}

function notice(text) {
  $('notice').textContent = text;
}

// ---- the workspace ----------------------------------------------------------

// The head of an APPEND chain: the first file that no file appends. The
// fields of each line are the module's, as the assembler splits them.
function chainHead(files) {
  const appended = new Set();
  for (const f of files)
    for (const line of sourceLines(f.raw)) {
      const fields = fieldsOf(line, tools.tokenKinds(line));
      if (fields.operation === 'APPEND') appended.add(fields.operand.toUpperCase());
    }
  return (files.find((f) => !appended.has(f.name.toUpperCase())) ?? files[0])?.name ?? null;
}

function sourceFile(name, raw) {
  return { name, raw, eol: lineEndOf(raw) };
}

function setWorkspace({ files, main, choices }, current) {
  state.files = files.map((f) => sourceFile(f.name, f.raw));
  if (state.files.length === 0) state.files.push(sourceFile('PROG.asm', ''));
  state.main = main && fileNamed(main) ? fileNamed(main).name : chainHead(state.files);
  state.choices = { ...initialChoices(), ...(choices ?? {}) };
  renderOptions();
  selectFile(current && (current === OPTABLE || fileNamed(current)) ? current : state.main);
  clearResults();
  store();
}

function workspace() {
  return { files: state.files.map((f) => ({ name: f.name, raw: f.raw })), main: state.main, choices: state.choices };
}

let storeTimer = 0;
function store() {
  clearTimeout(storeTimer);
  storeTimer = setTimeout(() => {
    try {
      localStorage.setItem(STORE_KEY, JSON.stringify({ ...workspace(), current: state.current }));
    } catch {
      // No storage (a private window, a full quota): the page works without.
    }
  }, 300);
}

// The workspace kept in the browser's storage, if it is one the page takes.
function stored() {
  try {
    const saved = JSON.parse(localStorage.getItem(STORE_KEY) ?? 'null');
    if (!saved || workspaceProblem(saved)) return null;
    return { ...saved, current: typeof saved.current === 'string' ? saved.current : null };
  } catch {
    return null;
  }
}

// The names of the files but `except`.
function namesBut(except) {
  return state.files.filter((f) => f !== except).map((f) => f.name);
}

// ---- tabs and the editor ----------------------------------------------------

function renderTabs() {
  const bar = $('file-tabs');
  const names = [...state.files.map((f) => f.name), OPTABLE];
  bar.replaceChildren(
    ...names.map((name, index) => {
      const tab = document.createElement('button');
      tab.type = 'button';
      tab.id = `file-tab-${index}`;
      tab.setAttribute('role', 'tab');
      tab.setAttribute('aria-controls', 'editor');
      if (name === state.current) $('editor').setAttribute('aria-labelledby', tab.id);
      tab.className = 'tab' + (name === OPTABLE ? ' builtin' : '');
      tab.textContent = name === state.main ? `${name} ★` : name;
      tab.title = name === OPTABLE ? 'The opcode table, built in (read only)' : name === state.main ? 'The main file' : name;
      tab.dataset.name = name;
      tab.setAttribute('aria-selected', String(name === state.current));
      tab.tabIndex = name === state.current ? 0 : -1;
      tab.addEventListener('click', () => selectFile(name));
      return tab;
    }),
  );
  const main = $('main-file');
  main.replaceChildren(
    ...state.files.map((f) => {
      const option = document.createElement('option');
      option.value = option.textContent = f.name;
      option.selected = f.name === state.main;
      return option;
    }),
  );
}

// Arrow keys, Home and End move between the tabs of a tab bar.
function arrowKeys(bar, activate) {
  bar.addEventListener('keydown', (e) => {
    const tabs = [...bar.querySelectorAll('[role=tab]')];
    const at = tabs.indexOf(document.activeElement);
    if (at < 0) return;
    const to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: tabs.length - 1 }[e.key];
    if (to === undefined) return;
    e.preventDefault();
    const tab = tabs[(to + tabs.length) % tabs.length];
    activate(tab);
    bar.querySelector('[aria-selected=true]')?.focus();
  });
}

function selectFile(name) {
  state.current = name;
  const builtin = name === OPTABLE;
  editor.show(editorTextOf(builtin ? site.optable : fileNamed(name).raw), builtin);
  $('file-name').value = name;
  $('file-name').disabled = builtin;
  $('delete-file').disabled = builtin || state.files.length < 2;
  renderTabs();
  showMarks();
  store();
}

function onEdit() {
  const file = state.current === OPTABLE ? null : fileNamed(state.current);
  if (!file) return;
  const { text, replaced } = toLatin1(editor.text);
  if (replaced > 0) {
    editor.replaceText(text);
    notice(`The assembler reads Latin-1 text: ${replaced} other character(s) became "?".`);
  }
  file.raw = rawOfEditorText(text, file.eol);
  store();
}

function newFile() {
  let n = 1;
  while (fileNamed(`NEW${n}.ASM`)) n++;
  state.files.push(sourceFile(`NEW${n}.ASM`, ''));
  selectFile(`NEW${n}.ASM`);
  $('file-name').focus();
  $('file-name').select();
}

function renameFile() {
  const file = fileNamed(state.current);
  const name = $('file-name').value.trim();
  if (!file || name === file.name) return;
  const problem = nameProblem(name, namesBut(file));
  if (problem) {
    notice(problem);
    $('file-name').value = file.name;
    return;
  }
  if (state.main === file.name) state.main = name;
  file.name = name;
  selectFile(name);
  notice(`Renamed to ${name}.`);
}

function deleteFile() {
  const file = fileNamed(state.current);
  if (!file || state.files.length < 2) return;
  state.files = state.files.filter((f) => f !== file);
  if (state.main === file.name) state.main = chainHead(state.files);
  selectFile(state.main);
  notice(`Deleted ${file.name}.`);
}

// ---- options ----------------------------------------------------------------

function renderOptions() {
  $('options').replaceChildren(
    ...OPTIONS.map((o) => {
      const label = document.createElement('label');
      label.title = o.title;
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.id = `option-${o.id}`;
      box.checked = Boolean(state.choices[o.id]);
      box.addEventListener('change', () => {
        state.choices[o.id] = box.checked;
        if (o.id === 'prg') renderObjectFormats();
        store();
      });
      const name = document.createElement('span');
      name.className = 'option-name';
      name.textContent = o.label;
      label.append(box, ' ', name);
      if (o.help) {
        // Said in visible text, not in a tooltip alone.
        const help = document.createElement('span');
        help.className = 'option-help';
        help.id = `option-${o.id}-help`;
        help.textContent = o.help;
        box.setAttribute('aria-describedby', help.id);
        label.append(help);
      }
      return label;
    }),
  );
  renderObjectFormats();
}

// ---- running the assembler --------------------------------------------------

function clearResults() {
  state.result = null;
  for (const id of ['pane-console', 'pane-listing', 'pane-symbols', 'pane-object']) $(id).textContent = '';
  $('status').textContent = 'Not assembled yet: Ctrl+Enter assembles.';
  $('status').className = 'status';
  $('problems').replaceChildren();
  $('download-object').disabled = true;
  $('download-listing').disabled = true;
  editor.setMarks([]);
}

const shown = (text) => text.replace(/\r\n?/g, '\n');

let running = false;

async function assemble() {
  if (running) return state.result?.run.status;
  running = true;
  try {
    return await assembleOnce();
  } finally {
    running = false;
  }
}

async function assembleOnce() {
  const request = runRequest(state.main, state.choices);
  const files = [...state.files, { name: OPTABLE, raw: site.optable }];
  $('assemble').disabled = true;
  const started = performance.now();
  const run = await assembler.run({ files, parameters: request.parameters, input: request.input });
  const ran = performance.now() - started;
  $('assemble').disabled = false;

  const find = (name) => Object.keys(run.files).find((n) => n.toUpperCase() === name.toUpperCase());
  const consoleText = bytesToText(run.console);
  const errorText = bytesToText(run.errors);
  const listing = find(request.listingName) ? bytesToText(run.files[find(request.listingName)]) : '';
  const object = find(request.objectName) ? run.files[find(request.objectName)] : new Uint8Array();
  const problems = await problemsOf(run, request, files);
  const sourceNames = (run.report?.sources ?? []).map((s) => fileNamed(s.name)?.name ?? s.name);
  state.result = { request, run, consoleText, errorText, listing, object, problems, sourceNames };

  $('pane-console').textContent =
    shown(consoleText) + (errorText === '' ? '' : `\n-- standard error --\n${shown(errorText)}`);
  $('pane-listing').textContent = shown(listing);
  // PRNTON and PRNTOFF move the tables between the listing and the console.
  const tables = [...symbolTablesOf(listing), ...symbolTablesOf(consoleText)];
  $('pane-symbols').textContent = symbolsText(tables, sourceNames);
  $('pane-object').textContent = objectText(object, state.choices.prg, run.report?.assembled ? run.report.origin : null);

  const status = $('status');
  if (run.status === null) {
    status.textContent = `The assembler broke off (${run.broke}); the next run starts afresh.`;
    status.className = 'status bad';
  } else {
    status.textContent = `Exit status ${run.status}: ${run.meaning}.  ${statusWords(problems, run.status)}${request.command}  (${ran.toFixed(1)} ms)`;
    status.className = 'status ' + (run.status === 0 ? 'good' : 'bad');
  }
  $('download-object').disabled = run.status !== 0;
  $('download-listing').disabled = listing === '';
  renderProblems(problems);
  showMarks();
  if (problems.length > 0) selectResult('console');
  page.runs = (page.runs ?? 0) + 1;
  page.lastRun = {
    ms: ran, // the assembler run, files in and out included
    total: performance.now() - started, // and the panes filled
    status: run.status,
    console: consoleText,
    errors: errorText,
    files: Object.fromEntries(Object.entries(run.files).map(([n, b]) => [n, bytesToText(b)])),
    report: run.report,
  };
  return run.status;
}

// The object as a hex dump: a PRG file's first two bytes are the address of
// the rest; a plain image's address is the run's origin (null when the run
// did not get as far as assembling).
function objectText(object, prg, origin) {
  if (object.length === 0) return 'No object bytes.';
  const address = (n) => '$' + n.toString(16).toUpperCase().padStart(4, '0');
  if (prg && object.length >= 2) {
    const load = object[0] | (object[1] << 8);
    return `${object.length} bytes: the load address ${address(load)}, then ${object.length - 2} bytes\n\n${hexDump(object.subarray(2), load)}`;
  }
  const from = origin === null ? ' (offsets: the origin is not known)' : ` from ${address(origin)}`;
  return `${object.length} bytes${from}\n\n${hexDump(object, origin)}`;
}

// The diagnostics of a run, as the module reports them: with -W those of
// the run itself; without, those of the same run with -W (which changes no
// output), its errors alone, when the run failed. Each {kind, message,
// warning, place: {name, line, column} or null, explanation}.
async function problemsOf(run, request, files) {
  let diagnostics = run.report?.diagnostics ?? [];
  if (!state.choices.warnings && run.status !== 0 && run.status !== null) {
    const located = await assembler.run({ files, parameters: ['-W', ...request.parameters], input: request.input });
    diagnostics = (located.report?.diagnostics ?? []).filter((d) => d.severity === 'error' || d.file === '');
  }
  return diagnostics.map((d) => {
    const file = d.file === '' ? null : fileNamed(d.file);
    const place = file ? { name: file.name, line: d.line, column: d.column || null } : null;
    const line = file ? (sourceLines(file.raw)[d.line - 1] ?? '') : '';
    const fields = tools ? fieldsOf(line, tools.tokenKinds(line)) : { line };
    const explanation = explanationOf(d, { ...fields, mnemonics: MNEMONICS });
    const kind = d.file === '' && run.status !== 1 ? 'failure' : d.severity;
    return { kind, message: d.text, warning: d.kind, place, explanation };
  });
}

// The status line's words on what went wrong: the first error and where.
function statusWords(problems, status) {
  if (status === 0) {
    const warnings = problems.filter((p) => p.kind !== 'error').length;
    return warnings > 0 ? `${warnings} warning(s) below.  ` : '';
  }
  const first = problems.find((p) => p.kind === 'error' || p.kind === 'failure');
  if (!first) return '';
  const where = first.place ? `${first.place.name} line ${first.place.line}: ` : '';
  return `${where}${first.message}.  `;
}

// The mnemonics of the built-in opcode table, for the help texts.
const MNEMONICS = new Set(sourceLines(site.optable).map((l) => l.slice(0, 3).toUpperCase()));

function symbolsText(tables, names) {
  if (tables.length === 0) return 'No symbol tables (switch on Symbols, and Listing to console if they go there).';
  let local = 0;
  return tables
    .map((t) => {
      const head = t.title === 'Local symbol table.' ? `${t.title}  (${names[local++] ?? '?'})` : t.title;
      return [head, '', ...t.entries].join('\n');
    })
    .join('\n\n');
}

function renderProblems(problems) {
  $('problems').replaceChildren(
    ...problems.map((p) => {
      const item = document.createElement('li');
      const column = p.place?.column ? `, column ${p.place.column}` : '';
      const suffix = p.warning ? ` [-W${p.warning}]` : '';
      const text = p.place ? `${p.place.name} line ${p.place.line}${column}: ${p.message}${suffix}` : p.message;
      if (p.place) {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = `problem ${p.kind}`;
        button.textContent = text;
        button.addEventListener('click', () => jumpTo(p.place));
        item.append(button);
      } else {
        const said = document.createElement('span');
        said.className = `problem ${p.kind}`;
        said.textContent = p.kind === 'failure' ? `${text} (${state.result.run.meaning})` : text;
        item.append(said);
      }
      if (p.explanation) {
        const help = document.createElement('p');
        help.className = 'explain';
        const fix = document.createElement('code');
        fix.textContent = p.explanation.fix;
        help.append(p.explanation.say, ' Fix: ', fix);
        item.append(help);
      }
      return item;
    }),
  );
}

function showMarks() {
  const problems = state.result?.problems ?? [];
  const marks = problems
    .filter((p) => p.place && p.place.name === state.current)
    .map((p) => ({ line: p.place.line, kind: p.kind, message: p.message }));
  for (const key of breakpoints) {
    const cut = key.lastIndexOf(':');
    if (key.slice(0, cut) === state.current)
      marks.push({ line: Number(key.slice(cut + 1)), kind: 'breakpoint', message: 'Breakpoint' });
  }
  if (state.runAt?.name === state.current)
    marks.push({ line: state.runAt.line, kind: 'current', message: 'The statement at PC' });
  editor.setMarks(marks);
}

function jumpTo(place) {
  if (state.current !== place.name) selectFile(place.name);
  editor.goToLine(place.line);
}

// ---- result panes -----------------------------------------------------------

function selectResult(which) {
  for (const tab of $('result-tabs').querySelectorAll('[role=tab]')) {
    const on = tab.dataset.pane === which;
    tab.setAttribute('aria-selected', String(on));
    tab.tabIndex = on ? 0 : -1;
    $(`pane-${tab.dataset.pane}`).hidden = !on;
  }
}

// ---- files in and out -------------------------------------------------------

// The name a downloaded object takes in each format: the base name of the
// main file and the ending such files carry.
const FORMAT_ENDINGS = { bin: '.obj', prg: '.prg', ihex: '.hex', mos: '.mos', srec: '.srec', xex: '.xex', apple2: '.bin' };

// The formats to choose from; with --prg on, its own alone.
function renderObjectFormats(formats = [...$('object-format').options].map((o) => o.value)) {
  const select = $('object-format');
  const chosen = select.value || 'bin';
  select.replaceChildren(...formats.map((f) => new Option(f, f)));
  select.value = state.choices.prg ? 'prg' : chosen;
  select.disabled = state.choices.prg;
}

// The object of the last run in the chosen format: the run's own bytes for
// its format, else those of the same run again with --format.
async function downloadObject() {
  const result = state.result;
  if (!result) return;
  const format = $('object-format').value;
  const base = result.request.downloadName.replace(/\.[^.]*$/, '');
  if (format === (state.choices.prg ? 'prg' : 'bin')) {
    download(result.request.downloadName, result.object);
    return;
  }
  const files = [...state.files, { name: OPTABLE, raw: site.optable }];
  const run = await assembler.run({
    files,
    parameters: [`--format=${format}`, ...result.request.parameters],
    input: result.request.input,
  });
  const name = Object.keys(run.files).find((n) => n.toUpperCase() === result.request.objectName.toUpperCase());
  if (run.status !== 0 || name === undefined) {
    notice(`The object could not be written as ${format}: exit status ${run.status}, ${run.meaning}.`);
    return;
  }
  download(base + (FORMAT_ENDINGS[format] ?? '.obj'), run.files[name]);
}

function download(name, bytes, type = 'application/octet-stream') {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function baseName() {
  const dot = state.main.lastIndexOf('.');
  return dot > 0 ? state.main.slice(0, dot) : state.main;
}

// The most a zip archive may unpack to, as a share link.
const ARCHIVE_CAPACITY = SHARE_CAPACITY;

// Load…: a zip archive replaces the workspace; source files join it as tabs,
// or replace the file of their name. A file whose name the page refuses is
// left out and the notice says why.
async function loadFiles(list) {
  const archive = list.find((f) => /\.zip$/i.test(f.name));
  const others = list.filter((f) => f !== archive);
  if (archive) {
    const apart = others.map((f) => `${JSON.stringify(f.name)} was chosen with a zip archive; load it on its own.`);
    return loadArchive(archive, apart);
  }
  const loaded = [];
  const refused = [];
  for (const file of others) {
    const problem = nameProblem(file.name, loaded.map((f) => f.name));
    if (problem) refused.push(problem);
    else loaded.push({ name: file.name, raw: bytesToText(new Uint8Array(await file.arrayBuffer())) });
  }
  for (const f of loaded) {
    const same = fileNamed(f.name);
    if (same) Object.assign(same, sourceFile(same.name, f.raw));
    else state.files.push(sourceFile(f.name, f.raw));
  }
  if (loaded.length > 0) selectFile(fileNamed(loaded[loaded.length - 1].name).name);
  notice(loadedNotice(loaded.length > 0 ? `Loaded ${loaded.map((f) => f.name).join(', ')}.` : '', refused));
}

// A zip archive's files as the workspace, those the page refuses left out;
// an archive that cannot be read, or holds no file the page takes, leaves the
// workspace as it was.
async function loadArchive(file, refused) {
  let entries;
  try {
    entries = await readZip(new Uint8Array(await file.arrayBuffer()), ARCHIVE_CAPACITY);
  } catch (error) {
    // readZip says why in a sentence.
    notice(loadedNotice(`${file.name} was not loaded. ${error.message}`, refused));
    return;
  }
  const kept = [];
  for (const e of entries) {
    const problem = nameProblem(e.name, kept.map((k) => k.name));
    if (problem) refused.push(problem);
    else kept.push({ name: e.name, raw: bytesToText(e.bytes) });
  }
  if (kept.length === 0) {
    notice(loadedNotice(`${file.name} holds no source file that the page takes.`, refused));
    return;
  }
  setWorkspace({ files: kept });
  notice(loadedNotice(`Loaded ${kept.length} file(s) from ${file.name}.`, refused));
}

// What a load says: what it did, then every file it left out, with why.
function loadedNotice(said, refused) {
  return [said, ...(refused.length > 0 ? ['Left out:', ...refused] : [])].filter(Boolean).join(' ');
}

async function share() {
  let fragment;
  try {
    fragment = await shareFragment(workspace());
  } catch (error) {
    const why = error instanceof TooLarge ? `The files come to more than ${SHARE_CAPACITY >> 20} MB, more than a link may hold.` : error.message;
    notice(`No share link was made. ${why}`);
    return;
  }
  const url = `${location.href.split('#')[0]}#${fragment}`;
  $('share-link').value = url;
  $('share-link').hidden = false;
  $('share-link').select();
  try {
    await navigator.clipboard.writeText(url);
    notice('The share link is copied; it holds every file.');
  } catch {
    notice('The share link is in the field; it holds every file.');
  }
}

// ---- start-up -----------------------------------------------------------------

function renderExamples() {
  const menu = $('examples');
  for (const ex of site.examples) {
    const option = document.createElement('option');
    option.value = ex.name;
    option.textContent = `${ex.name}: ${ex.title}`;
    menu.append(option);
  }
  menu.addEventListener('change', () => {
    const ex = site.examples.find((e) => e.name === menu.value);
    if (!ex) return;
    setWorkspace({ files: ex.files, main: ex.main });
    notice(`Example ${ex.name} loaded.`);
    menu.value = '';
  });
}

function wire() {
  $('source').addEventListener('input', onEdit);
  $('editor').querySelector('.gutter').addEventListener('click', (e) => toggleBreakpoint(editor.lineAt(e.clientY)));
  $('assemble').addEventListener('click', assemble);
  $('new-file').addEventListener('click', newFile);
  $('delete-file').addEventListener('click', deleteFile);
  $('file-name').addEventListener('change', renameFile);
  $('file-name').addEventListener('keydown', (e) => {
    if (e.key === 'Enter') renameFile();
  });
  $('main-file').addEventListener('change', () => {
    state.main = $('main-file').value;
    renderTabs();
    store();
  });
  $('download-object').addEventListener('click', downloadObject);
  $('download-listing').addEventListener('click', () => {
    if (state.result) download(state.result.request.listingName, textToBytes(state.result.listing), 'text/plain');
  });
  $('save').addEventListener('click', () =>
    download(
      `${baseName()}.zip`,
      writeZip(state.files.map((f) => ({ name: f.name, bytes: textToBytes(f.raw) }))),
      'application/zip',
    ),
  );
  $('load').addEventListener('click', () => $('load-input').click());
  $('load-input').addEventListener('change', async () => {
    await loadFiles([...$('load-input').files]);
    $('load-input').value = '';
  });
  $('share').addEventListener('click', share);
  $('align').addEventListener('click', alignFields);
  arrowKeys($('file-tabs'), (tab) => selectFile(tab.dataset.name));
  arrowKeys($('result-tabs'), (tab) => selectResult(tab.dataset.pane));
  for (const tab of $('result-tabs').querySelectorAll('[role=tab]'))
    tab.addEventListener('click', () => selectResult(tab.dataset.pane));
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      assemble();
    }
  });
}

// The workspace of the share link in the address, or null when it has none
// or one the page refuses, which the notice then tells; the workspace is not
// touched either way.
async function linkedWorkspace() {
  try {
    const linked = await workspaceOfFragment(location.hash);
    if (linked) {
      notice('Loaded from the share link.');
      // From here on the page keeps the edits: a reload shows them, not the link.
      history.replaceState(null, '', location.href.split('#')[0]);
    }
    return linked;
  } catch (error) {
    notice(`The share link was not loaded. ${error instanceof Unreadable ? error.message : 'It could not be read.'}`);
    return null;
  }
}

// A share link opened in the tab that shows the page already.
async function openLink() {
  const linked = await linkedWorkspace();
  if (!linked) return;
  setWorkspace(linked);
  await assemble();
}

// Align fields: the file in the editor re-spaced by the module to the label,
// operation and operand columns; a line whose meaning re-spacing could
// change stays as it is.
function alignFields() {
  const file = state.current === OPTABLE ? null : fileNamed(state.current);
  if (!file || !tools) return;
  const aligned = tools.alignText(file.raw);
  if (aligned === file.raw) {
    notice(`${file.name} is aligned already.`);
    return;
  }
  file.raw = aligned;
  editor.replaceText(editorTextOf(aligned));
  store();
  notice(`${file.name}: fields aligned to columns 1, 10 and 15; what it assembles to is unchanged.`);
}

// ---- the debugger's places ---------------------------------------------------

// The statements of the last good run as {name, line, address, count}: the
// debug map the module reports, its files named as the tabs are.
function mappedStatements() {
  const report = state.result?.run.report;
  if (!report?.statements) return [];
  return report.statements.map(([file, line, address, count]) => ({
    name: fileNamed(report.sources[file]?.name ?? '')?.name ?? '',
    line,
    address,
    count,
  }));
}

// Breakpoints by file and line ("NAME:LINE"), which each load of the
// program turns into addresses.
const breakpoints = new Set();
let placed = [];
let pageMachine = null;

function placeBreakpoints(machine) {
  for (const address of placed) machine.breakpoint(address, false);
  placed = mappedStatements()
    .filter((s) => breakpoints.has(`${s.name}:${s.line}`))
    .map((s) => s.address);
  for (const address of placed) machine.breakpoint(address, true);
}

function toggleBreakpoint(line) {
  const key = `${state.current}:${line}`;
  if (breakpoints.delete(key)) {
    notice(`Breakpoint on ${state.current} line ${line} removed.`);
  } else if (mappedStatements().some((s) => s.name === state.current && s.line === line)) {
    breakpoints.add(key);
    notice(`Breakpoint on ${state.current} line ${line}: a run stops before it.`);
  } else {
    notice(`${state.current} line ${line} placed no bytes in the last good run: a breakpoint needs an instruction there.`);
    return;
  }
  // Into the machine now when it holds this run's program, else at its load.
  if (pageMachine && page.runPane.loaded === lastProgram()) placeBreakpoints(pageMachine);
  showMarks();
}

// The statement that holds `pc`, shown in its tab.
function showRunAt(pc) {
  const at = mappedStatements().find((s) => pc >= s.address && pc < s.address + s.count);
  state.runAt = at ? { name: at.name, line: at.line } : null;
  if (at && at.name && state.current !== at.name) selectFile(at.name);
  else showMarks();
  if (at) editor.revealLine(at.line);
}

// The object of the last good run and its origin, for the Run pane: the
// same object for the same run, so that the pane loads it once.
function lastProgram() {
  const result = state.result;
  if (!result || result.run.status !== 0 || !result.run.report?.assembled) return null;
  if (!result.program) {
    const bytes = state.choices.prg ? result.object.subarray(2) : result.object;
    result.program = { bytes, origin: result.run.report.origin };
  }
  return result.program;
}

async function start() {
  wire();
  tools = await assembler.tools(site.optable);
  const machine = await assembler.machine(site.optable);
  pageMachine = machine;
  page.runPane = new RunPane($, machine, lastProgram, {
    loaded: () => {
      placeBreakpoints(machine);
      machine.names(state.result?.run.report?.symbols ?? []);
    },
    symbolValue: (name) =>
      (state.result?.run.report?.symbols ?? []).find(([n]) => n.toUpperCase() === name.toUpperCase())?.[1] ?? null,
    stopped: (pc) => showRunAt(pc),
    cursorAddress: () => {
      const line = editor.caretLine();
      return mappedStatements().find((s) => s.name === state.current && s.line === line)?.address ?? null;
    },
  });
  editor.setHighlighter((text) => tools.tokenKinds(text));
  page.tools = tools;
  renderObjectFormats(await assembler.objectFormats());
  renderExamples();
  selectResult('console');
  const initial = await linkedWorkspace();
  const saved = initial ? null : stored();
  const first = site.examples[0];
  setWorkspace(initial ?? saved ?? { files: first.files, main: first.main }, saved?.current);
  await assemble();
  page.timings.firstAssemble = performance.now();
  window.addEventListener('hashchange', openLink);
}

page.ready = start();
