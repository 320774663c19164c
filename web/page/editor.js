// The source editor: a plain text area with line numbers beside it and marks
// on the lines that a diagnostic names. A text area keeps the page small and
// takes every Latin-1 character as it is; the Tab key moves on to the next
// control, since a tab character is no field separator for the assembler.

export class Editor {
  // `root` holds the gutter, the marks layer and the text area.
  constructor(root) {
    this.root = root;
    this.area = root.querySelector('textarea');
    this.gutter = root.querySelector('.gutter');
    this.marksLayer = root.querySelector('.marks');
    this.marks = [];
    this.lineCount = 0;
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

  renumber() {
    const count = this.area.value.split('\n').length;
    if (count !== this.lineCount) {
      this.lineCount = count;
      const numbers = [];
      for (let i = 1; i <= count; i++) numbers.push(i);
      this.gutter.textContent = numbers.join('\n') + '\n';
    }
    this.follow();
  }

  // Keeps the line numbers and the marks level with the text.
  follow() {
    this.gutter.scrollTop = this.area.scrollTop;
    const lh = this.lineHeight();
    const top = parseFloat(getComputedStyle(this.area).paddingTop) || 0;
    for (const { line, element } of this.marks)
      element.style.transform = `translateY(${top + (line - 1) * lh - this.area.scrollTop}px)`;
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
