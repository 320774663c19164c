// The source editor: a plain text area with line numbers beside it, marks
// on the lines that a diagnostic names, and the colours of the assembler's
// own tokens painted under the text, for the lines in view alone, so that a
// key costs the same in a file of ten thousand lines as in one of ten. A text area keeps the page small and
// takes every Latin-1 character as it is; the Tab key moves on to the next
// control, since a tab character is no field separator for the assembler.

export class Editor {
  // `root` holds the gutter, the marks layer and the text area.
  constructor(root) {
    this.root = root;
    this.area = root.querySelector('textarea');
    this.gutter = root.querySelector('.gutter');
    this.marksLayer = root.querySelector('.marks');
    this.highlight = root.querySelector('.highlight');
    this.numbers = document.createElement('div');
    this.gutter.replaceChildren(this.numbers);
    this.marks = [];
    this.lineCount = 0;
    this.lines = [''];
    this.kindsOf = null;
    this.area.addEventListener('scroll', () => this.follow());
    this.area.addEventListener('input', () => this.renumber());
    new ResizeObserver(() => this.follow()).observe(this.area);
  }

  get text() {
    return this.area.value;
  }

  // Shows a text (LF line ends); `readOnly` for the built-in opcode table.
  show(text, readOnly = false) {
    this.area.value = text;
    this.area.readOnly = readOnly;
    this.area.scrollTop = 0;
    this.area.scrollLeft = 0;
    this.area.setSelectionRange(0, 0);
    this.renumber();
  }

  // Replaces the text where the user typed, keeping the caret.
  replaceText(text) {
    const caret = this.area.selectionStart;
    this.area.value = text;
    this.area.setSelectionRange(caret, caret);
    this.renumber();
  }

  lineHeight() {
    return parseFloat(getComputedStyle(this.area).lineHeight) || 20;
  }

  // `kindsOf(text)`: one token letter for each character of the text.
  setHighlighter(kindsOf) {
    this.kindsOf = kindsOf;
    this.paint();
  }

  renumber() {
    this.lines = this.area.value.split('\n');
    if (this.lines.length !== this.lineCount) {
      this.lineCount = this.lines.length;
      // Room for the widest number.
      this.gutter.style.minWidth = `${String(this.lineCount).length + 1}ch`;
      this.numbered = null;
    }
    this.follow();
  }

  // Keeps the line numbers and the marks level with the text.
  follow() {
    this.paint();
    const lh = this.lineHeight();
    const top = parseFloat(getComputedStyle(this.area).paddingTop) || 0;
    for (const { line, element } of this.marks)
      element.style.transform = `translateY(${top + (line - 1) * lh - this.area.scrollTop}px)`;
  }

  // The line numbers and the token colours of the lines in view, a few
  // more above and below: the rest of a long file costs nothing.
  paint() {
    const lh = this.lineHeight();
    const top = parseFloat(getComputedStyle(this.area).paddingTop) || 0;
    const first = Math.max(0, Math.floor(this.area.scrollTop / lh) - 2);
    const last = Math.min(this.lines.length, first + Math.ceil(this.area.clientHeight / lh) + 5);
    const shift = top + first * lh - this.area.scrollTop;
    const numbers = `${first}-${last}`;
    if (numbers !== this.numbered) {
      this.numbered = numbers;
      const list = [];
      for (let i = first + 1; i <= last; i++) list.push(i);
      this.numbers.textContent = list.join('\n');
    }
    this.numbers.style.transform = `translateY(${shift}px)`;
    const on = this.kindsOf !== null && !this.area.readOnly;
    this.area.classList.toggle('painted', on);
    if (!on) {
      this.painted = null;
      this.highlight.replaceChildren();
      return;
    }
    const text = this.lines.slice(first, last).join('\n');
    if (text !== this.painted) {
      this.painted = text;
      this.highlight.innerHTML = tokenHtml(text, this.kindsOf(text));
    }
    this.highlight.style.transform = `translate(${-this.area.scrollLeft}px, ${shift}px)`;
  }

  // Scrolls line `line` (from 1) into view, the focus left where it is.
  revealLine(line) {
    const lh = this.lineHeight();
    const index = Math.max(0, Math.min(line, this.lines.length) - 1);
    const y = index * lh;
    if (y < this.area.scrollTop || y + lh > this.area.scrollTop + this.area.clientHeight)
      this.area.scrollTop = Math.max(0, y - this.area.clientHeight / 3);
    this.follow();
  }

  // The line (from 1) that holds the caret.
  caretLine() {
    return this.area.value.slice(0, this.area.selectionStart).split('\n').length;
  }

  // The line (from 1) at the page's vertical coordinate `clientY`.
  lineAt(clientY) {
    const box = this.area.getBoundingClientRect();
    const top = parseFloat(getComputedStyle(this.area).paddingTop) || 0;
    return Math.floor((clientY - box.top - top + this.area.scrollTop) / this.lineHeight()) + 1;
  }

  // Marks lines ({line, kind, message}); an empty list clears the marks.
  setMarks(marks) {
    this.marksLayer.replaceChildren();
    this.marks = marks.map(({ line, kind, message }) => {
      const element = document.createElement('div');
      element.className = `mark ${kind}`;
      element.dataset.line = String(line);
      element.title = message;
      this.marksLayer.append(element);
      return { line, element };
    });
    this.follow();
  }

  // Selects a line, scrolls it into view and gives the editor the focus.
  goToLine(line) {
    const lines = this.area.value.split('\n');
    const index = Math.max(0, Math.min(line, lines.length) - 1);
    let start = 0;
    for (let i = 0; i < index; i++) start += lines[i].length + 1;
    this.area.focus();
    this.area.setSelectionRange(start, start + lines[index].length);
    const lh = this.lineHeight();
    this.area.scrollTop = Math.max(0, index * lh - this.area.clientHeight / 3);
    this.follow();
  }
}

const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };

// The text as HTML, each run of one token kind a span of class t-KIND.
function tokenHtml(text, kinds) {
  let html = '';
  let i = 0;
  while (i < text.length) {
    const kind = kinds[i] ?? ' ';
    let j = i + 1;
    while (j < text.length && (kinds[j] ?? ' ') === kind && text[j] !== '\n') j++;
    const piece = text.slice(i, j).replace(/[&<>]/g, (c) => ESCAPES[c]);
    html += kind === ' ' || kind === '\n' ? piece : `<span class="t-${kind}">${piece}</span>`;
    i = j;
  }
  return html;
}
