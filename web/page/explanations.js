// The page's help texts: for each error and warning the assembler gives, what
// it means for a learner and the usual fix, in one table. A diagnostic is
// matched on its severity, its warning kind (the -W switch that names it) or
// its text, and where one message has several usual causes, on the fields of
// the line it names (as the assembler's own scanner splits them).

// Each entry: `text` (a pattern of the message) or `kind` (a warning's
// -W name); `when` (optional): a test of the line's fields {label,
// operation, operand, line}; `say`: the explanation; `fix`: the usual fix,
// as source text.
export const EXPLANATIONS = [
  {
    text: /^Syntax error/,
    when: (f) => f.label === '' && /^(ORG|START|ENTRY|GEQU)/.test(f.operation),
    say: 'ORG, START, ENTRY and GEQU define a global symbol, so they need a label in column 1.',
    fix: 'HELLO    ORG  $C000',
  },
  {
    text: /^Syntax error/,
    when: (f) => f.operation.startsWith('.'),
    say: 'Directives such as .byte, .word or .org come from other assemblers. Here bytes are DC items and the origin is a labelled ORG.',
    fix: "         DC   I1'1,2,3'      (or DC H'010203'; for .org: START ORG $C000)",
  },
  {
    text: /^Syntax error/,
    when: (f) => f.line.includes('\t'),
    say: 'Only blanks separate the fields: a tab joins the operation word to what follows it.',
    fix: 'Replace the tabs with blanks (Align fields does the rest).',
  },
  {
    text: /^Syntax error/,
    say: 'The operation word is neither a 6502 mnemonic nor a directive of this assembler (DC, APPEND, END, ANOP, TITLE, the listing switches; ORG, START, ENTRY and GEQU after a label).',
    fix: 'Check the spelling; a mnemonic has three letters: LDA, STA, JSR, RTS…',
  },
  {
    text: /^Label error/,
    when: (f) => f.line.includes('\t'),
    say: 'Only blanks separate the fields: with a tab, the label runs on into the next field and becomes too long.',
    fix: 'Replace the tabs with blanks: LOOP     LDA  #0',
  },
  {
    text: /^Label error/,
    say: 'A label has at most 11 characters, and a comma in an operand must be followed by X or Y.',
    fix: 'LOOP     LDA  TABLE,X',
  },
  {
    text: /^Duplicate label/,
    say: 'A global symbol (a label before ORG, START, ENTRY or GEQU) is defined only once in the whole chain of files.',
    fix: 'Give the second definition another name.',
  },
  {
    text: /^Operator error/,
    say: 'The operand begins with a character that starts no operand: a number ($hex or decimal), a name, #, (, * or a quoted character.',
    fix: "         LDA  #$10     LDA  TABLE     LDA  #'A'",
  },
  {
    text: /^Global label overflow/,
    say: 'The program defines more than the 1000 global symbols the assembler keeps.',
    fix: 'Use local labels (without ORG/GEQU) where a name is needed only in its own file.',
  },
  {
    text: /^Local label overflow/,
    say: 'One file defines more than the 200 local labels the assembler keeps.',
    fix: 'Split the file with APPEND: local labels start afresh in each file.',
  },
  {
    text: /^Label .* not found/,
    say: 'No label of that name is defined: a local label is known in its own file only, a global one (ORG, START, ENTRY, GEQU) everywhere after it.',
    fix: 'Define it, check its spelling, or make it global: NAME     GEQU $FFD2',
  },
  {
    text: /^String error/,
    say: "A quoted character operand needs its closing quote, the same kind as the opening one.",
    fix: "         LDA  #'A'",
  },
  {
    text: /^ORG below current address/,
    say: 'An ORG may only move on: code already lies above the address it names.',
    fix: 'Put the part with the lower address first, or raise the ORG.',
  },
  {
    text: /^Branch too far/,
    say: 'A branch (BNE, BEQ, BCC…) reaches only 128 bytes back or 127 forward. The line marked is the branch.',
    fix: 'Branch the other way over a JMP:   BEQ  SKIP / JMP  FAR / SKIP ...',
  },
  {
    text: /^Bad DC command/,
    say: "DC takes one item: C'text', H'hex digits', I1'numbers' or I2'numbers' (or A for addresses).",
    fix: "         DC   C'HELLO'     DC   H'0D00'     DC   I1'1,2,3'",
  },
  {
    text: /^Uneven number of digits|^Hex string contains an uneven/,
    say: 'An H item holds whole bytes: two hex digits each.',
    fix: "         DC   H'0D00'",
  },
  {
    text: /^Not a valid hex digit/,
    say: 'An H item holds only the digits 0-9 and A-F.',
    fix: "         DC   H'FFD2'",
  },
  {
    text: /^I1 value > \$FF/,
    say: 'An I1 item is one byte: values from 0 to 255.',
    fix: "         DC   I2'1000'     (two bytes)",
  },
  {
    text: /^Too many local replaces/,
    say: 'One file refers forward to more than 400 places that wait for a label.',
    fix: 'Split the file with APPEND, or define labels before their use.',
  },
  {
    text: /^Too many forward replaces/,
    say: 'More than 800 references wait for global symbols at the link step.',
    fix: 'Define global symbols before the files that use them.',
  },
  {
    text: /^division (by zero|overflow)/,
    say: 'A / in a symbol reference divides by zero (or -32768 by -1): the run stops at once.',
    fix: 'Check the divisor: the symbol after / must not be 0.',
  },
  {
    text: /^Object code overflow/,
    say: 'The object holds at most 22,272 bytes, counted from its first byte.',
    fix: 'Make the program smaller, or assemble its parts as programs of their own.',
  },
  {
    text: /^Source file appended twice/,
    say: 'An APPEND chain reads each file once: a file appended again would loop.',
    fix: 'Remove the second APPEND of the file.',
  },
  {
    text: /^Source file is an output file/,
    say: 'The file appended is the object or the listing file this run writes.',
    fix: 'Give the source file another name.',
  },
  {
    text: /cannot open/,
    say: 'The file is not in the workspace: an APPEND names a tab by its file name.',
    fix: 'Add a tab of that name (New, then Name), or correct the APPEND.',
  },
  {
    text: /it would overwrite/,
    say: 'An output would replace one of the run\'s own files.',
    fix: 'Rename the main file or the file named.',
  },
  {
    kind: 'tab',
    say: 'Only blanks separate the fields: a tab is an ordinary character, so the fields run together.',
    fix: 'Replace the tabs with blanks; Align fields then lines them up.',
  },
  {
    kind: 'number',
    when: (f) => /%/.test(f.operand),
    say: 'There are no binary numbers: %0001 is no number and counts as 0.',
    fix: '         LDA  #$01     (or #1)',
  },
  {
    kind: 'number',
    say: 'The number text is not a number ($ then hex digits, or decimal digits) and counts as 0.',
    fix: '         LDA  #$7F     LDA  $DC00',
  },
  {
    kind: 'mode',
    say: 'The mnemonic has no such addressing mode, so the opcode formed is another instruction, or none.',
    fix: 'Check the operand (#, ,X or ,Y) against the instruction\'s modes.',
  },
  {
    kind: 'local-label',
    say: 'A local label is defined again in the same file: every reference finds the first.',
    fix: 'Give each place its own name.',
  },
  {
    kind: 'dc-item',
    say: 'DC takes one item; the text after it is ignored.',
    fix: "One DC a line:   DC   C'..'  then   DC   H'00'",
  },
  {
    kind: 'operation-field',
    when: (f) => /^\*\s*=/.test(f.operation + f.operand) || /^\*=/.test(f.line.trimStart()),
    say: '*= from other assemblers is a comment here: the origin is set by a labelled ORG.',
    fix: 'START    ORG  $C000',
  },
  {
    kind: 'operation-field',
    when: (f) => /^[A-Z]{3}$/.test(f.label.toUpperCase()) && f.mnemonics.has(f.label.toUpperCase()),
    say: 'Column 1 holds labels: the instruction there became a label, and the rest of the line a comment.',
    fix: '         LDX  #0       (start instructions after a blank)',
  },
  {
    kind: 'operation-field',
    say: 'An operation field that begins with no letter makes the line a comment: nothing is assembled (!byte, .byte-like words from other assemblers).',
    fix: "         DC   I1'0'",
  },
  {
    kind: 'long-line',
    say: 'A line keeps 80 characters; the rest is ignored.',
    fix: 'Shorten the comment, or put it on a line of its own.',
  },
  {
    kind: 'forward-zero-page',
    say: 'The symbol is defined later, so the assembler could not know it lies on the zero page and used the longer absolute form.',
    fix: 'Define zero-page symbols (GEQU) before their use.',
  },
];

// The entry that explains a diagnostic ({severity, kind, text}) on a line
// with those fields, or null.
export function explanationOf(diagnostic, fields) {
  const f = { label: '', operation: '', operand: '', line: '', mnemonics: new Set(), ...fields };
  for (const e of EXPLANATIONS) {
    if (e.kind !== undefined && e.kind !== diagnostic.kind) continue;
    if (e.text !== undefined && (diagnostic.kind !== '' || !e.text.test(diagnostic.text))) continue;
    if (e.when && !e.when(f)) continue;
    return e;
  }
  return null;
}

// The label, operation and operand fields of a line from its token kinds
// (the module's letters, one a character).
export function fieldsOf(line, kinds) {
  const pick = (test) => [...line].filter((_, i) => test(kinds[i] ?? ' ')).join('');
  let operand = '';
  for (let i = 0; i < line.length; i++) if ('NSYP'.includes(kinds[i])) operand += line[i];
  return { line, label: pick((k) => k === 'L'), operation: pick((k) => 'MDU'.includes(k)).toUpperCase(), operand };
}
