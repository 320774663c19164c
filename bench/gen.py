#!/usr/bin/env python3
"""Benchmark program generator for chain65.

Writes one realistic 6502 program (a small game: system start-up, graphics,
sprites, sound, input, map, actors, score, text output and a maths library)
at several sizes, in chain65's language and in the syntax of four other
6502 assemblers from Debian (acme, 64tass, xa65, dasm), and checks that
every tool turns each size into the same object bytes.

    gen.py [--out DIR] [--sizes s8,s4,s2,full,full-c10] [--verify]
           [--chain65 BINARY] [--peers acme,64tass,xa,dasm] [--quiet]

Each size goes to DIR/SIZE/ (default DIR: $TMPDIR/chain65-bench):
    main.asm, GFX.ASM, ... MTH.ASM   chain65 sources, chained by APPEND (the
                                     appended ones named as their APPEND
                                     lines name them)
    optable.dat                      copied from data/optable.dat
    *.a  *.tass  *.xa  *.dasm        the same program for each peer: the
                                     main file includes the other nine
    files.txt                        the chain65 source files, in order
    stats.txt                        lines, bytes, globals, branches, ...

The program is laid out statement by statement with exact sizes, so the
generator knows every address: branches are kept in range, page-aligned
tables get their ORG address, and forward references are only made to
symbols at $0800 and above (chain65 always assembles a forward reference
in absolute form, and so do the peers for values above 255).

Everything is decided by a fixed seed: the same command writes the same
files on every machine.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)

# name -> (scale of the program, factor for the comment and blank lines).
# The scales give about 1/8, 1/4 and 1/2 of the full program's source
# lines (the fixed parts, such as the definitions of the main file, do not
# shrink with the rest); stats.txt of each size gives the exact counts.
SIZES = {
    "s8": (0.065, 1),
    "s4": (0.21, 1),
    "s2": (0.46, 1),
    "full": (1.0, 1),
    "full-c10": (1.0, 10),
}
SIZE_ORDER = ["s8", "s4", "s2", "full", "full-c10"]

PEERS = ["acme", "64tass", "xa", "dasm"]
PEER_EXT = {"acme": "a", "64tass": "tass", "xa": "xa", "dasm": "dasm"}

# The ten modules: file name (without extension), label prefix, subject.
MODULES = [
    ("main", "SYS", "system start-up, main loop and interrupt handler"),
    ("gfx", "GFX", "screen and colour memory, character graphics"),
    ("spr", "SPR", "hardware sprites, positions and animation frames"),
    ("snd", "SND", "sound effects and the music player"),
    ("inp", "INP", "joystick and keyboard input"),
    ("map", "MAP", "level map, tiles and scrolling"),
    ("act", "ACT", "actors, movement and collisions"),
    ("sco", "SCO", "score, lives and the high score table"),
    ("txt", "TXT", "text output and number printing"),
    ("mth", "MTH", "maths library, random numbers and tables"),
]

SEED = 6502

# ---------------------------------------------------------------------------
# Vocabulary for names and comments (letters, digits and blanks only, so that
# no assembler reads anything into a comment).

VERBS = ["INIT", "CLEAR", "DRAW", "UPD", "MOVE", "LOAD", "SAVE", "PLAY",
         "STOP", "READ", "WAIT", "COPY", "FILL", "SCRL", "PRT", "SHOW",
         "HIDE", "TICK", "RESET", "CHECK", "SET", "GET", "CALC", "ADD",
         "SUB", "MUL", "DIV", "PUT", "FIND", "TEST", "STEP", "FLIP"]
NOUNS = ["ROW", "COL", "PTR", "BUF", "TAB", "VAL", "POS", "DIR", "VEL",
         "HIT", "BOX", "KEY", "NUM", "SPD", "LVL", "MAP", "TIL", "CHR",
         "FRM", "VOL", "ENV", "IRQ", "CLK", "MSG", "ARG", "RES", "LO", "HI"]
WORDS = ("the a an of to for and with from into next last first byte word "
         "pointer counter index table entry value flag mask bit carry "
         "accumulator screen row column colour sprite frame sound voice "
         "note tick timer joystick key level tile actor score lives digit "
         "result low high page offset loop done skip wait set clear keep "
         "save restore copy load store add subtract shift rotate compare "
         "count down up left right top bottom end start buffer state mode "
         "speed delay step handler vector interrupt raster line player "
         "enemy bullet collision hit box map scroll fine coarse").split()
TEXTS = ["PRESS FIRE TO START", "GAME OVER", "HIGH SCORE", "LEVEL",
         "GET READY", "PLAYER ONE", "PLAYER TWO", "BONUS", "LIVES",
         "PAUSED", "WELL DONE", "TIME UP", "EXTRA LIFE", "SCORE",
         "Hit any key", "Loading level", "Insert disk", "Try again"]

# Zero-page variables of the main file: name, address. Pointers take two.
ZP_VARS = [("PTR", 0xFB, 2), ("PTR2", 0xFD, 2), ("SRC", 0x02, 2),
           ("DST", 0x04, 2), ("TBLPTR", 0x06, 2), ("SCRPTR", 0x08, 2),
           ("COLPTR", 0x0A, 2), ("MAPPTR", 0x0C, 2), ("TMP", 0x0E, 1),
           ("TMP2", 0x0F, 1), ("TMP3", 0x10, 1), ("TMP4", 0x11, 1),
           ("CNT", 0x12, 1), ("CNT2", 0x13, 1), ("IDX", 0x14, 1),
           ("IDX2", 0x15, 1), ("FLAGS", 0x16, 1), ("FRAME", 0x17, 1),
           ("JOY", 0x18, 1), ("KEYCODE", 0x19, 1), ("RESULT", 0x1A, 2),
           ("ARG1", 0x1C, 2), ("ARG2", 0x1E, 2), ("SEEDLO", 0x20, 1),
           ("SEEDHI", 0x21, 1), ("XPOS", 0x22, 1), ("YPOS", 0x23, 1),
           ("DIRN", 0x24, 1), ("SPEED", 0x25, 1), ("STATE", 0x26, 1),
           ("LEVEL", 0x27, 1), ("LIVES", 0x28, 1)]
ZP_PTRS = [n for n, _, w in ZP_VARS if w == 2]
ZP_BYTES = [n for n, _, w in ZP_VARS if w == 1]

# I/O registers and system addresses (all above $00FF).
HW_REGS = [("SCREEN", 0x0400), ("COLRAM", 0xD800), ("VICSPX", 0xD000),
           ("VICSPY", 0xD001), ("VICMSBX", 0xD010), ("VICCTRL1", 0xD011),
           ("VICRASTER", 0xD012), ("VICSPEN", 0xD015), ("VICCTRL2", 0xD016),
           ("VICMEM", 0xD018), ("VICIRQ", 0xD019), ("VICIRQEN", 0xD01A),
           ("VICSPCOL", 0xD01E), ("VICBORDER", 0xD020), ("VICBACK", 0xD021),
           ("VICSPMC", 0xD01C), ("VICSPCLR", 0xD027), ("SIDFREQ", 0xD400),
           ("SIDPULSE", 0xD402), ("SIDCTRL", 0xD404), ("SIDAD", 0xD405),
           ("SIDSR", 0xD406), ("SIDVOL", 0xD418), ("SIDRANDOM", 0xD41B),
           ("CIA1PRA", 0xDC00), ("CIA1PRB", 0xDC01), ("CIA1ICR", 0xDC0D),
           ("CIA2PRA", 0xDD00), ("IRQVEC", 0x0314), ("CHROUT", 0xFFD2),
           ("GETIN", 0xFFE4), ("PLOT", 0xFFF0), ("IRQEXIT", 0xEA31)]
CONSTS = [("MAXSPR", 8), ("MAXACT", 12), ("ROWS", 25), ("COLS", 40),
          ("BLACK", 0), ("WHITE", 1), ("RED", 2), ("CYAN", 3),
          ("GREEN", 5), ("BLUE", 6), ("YELLOW", 7), ("SPACE", 32),
          ("FIREBIT", 16), ("UPBIT", 1), ("DOWNBIT", 2), ("LEFTBIT", 4),
          ("RIGHTBIT", 8), ("MAXLVL", 16), ("STARTLIVE", 3), ("GATEON", 65),
          ("GATEOFF", 64), ("TILEW", 4), ("RASTERLN", 250), ("TICKS", 50),
          ("DIGITS", 6), ("MAXNOTE", 96), ("KEYNONE", 255)]

# ---------------------------------------------------------------------------
# Statements. One list per file; each statement knows its size.
#
#   ("com", text, indent)           full-line comment
#   ("blank",)
#   ("lbl", name)                   label alone on its line (local label)
#   ("ins", label, mnemonic, mode, operand, comment)
#   ("dc", label, kind, payload, comment)   kind H, C, A, I1
#   ("equ", name, value_text, comment)      GEQU
#   ("ent", name, keyword, comment)         ENTRY or START
#   ("org", name, address, fill)            ORG (fill: zero bytes of the gap)
#   ("next", index)                 APPEND of module index (peers: include)
#   ("end",)

MODE_SIZE = {"imp": 1, "acc": 1, "imm": 2, "immc": 2, "zp": 2, "zpx": 2,
             "zpy": 2, "abs": 3, "absx": 3, "absy": 3, "indx": 2,
             "indy": 2, "ind": 3, "rel": 2}

class Program:
    """The whole program for one size, built in assembly order."""

    def __init__(self, scale, seed=SEED):
        self.scale = scale
        self.rng = random.Random(seed)
        # Which file a call or a table reference goes to: a stream of its
        # own, so that the share of link-step fix-ups can be tuned alone.
        self.frng = random.Random(seed + 7)
        self.files = [[] for _ in MODULES]
        self.addr = 0x0800
        self.start = 0x0800
        self.cur = 0                    # index of the file being written
        self.defined = {}               # name -> (file index, value, global)
        self.branches = []              # (file, address of opcode, target)
        self.refs = []                  # (file, name) of every symbol use
        self.counter = {}
        self.local_fix = [0] * len(MODULES)
        self.local_labels = [0] * len(MODULES)
        # Plan of public routines and global tables, decided up front so
        # that any file can call into a later one.
        self.public = [[] for _ in MODULES]
        self.gtables = [[] for _ in MODULES]
        self.taken = set()
        self.pending_label = None
        self.const_names = [n for n, _ in CONSTS]
        self.local_table_share = 0.4
        self.forward_bias = 0.0
        self.local_routines = []
        self.local_tables = []

    # -- names ---------------------------------------------------------------

    def unique(self, name):
        base = name[:11]
        name = base
        n = 1
        while name in self.taken:
            n += 1
            suffix = str(n)
            name = base[:11 - len(suffix)] + suffix
        self.taken.add(name)
        return name

    def local(self, kind):
        prefix = MODULES[self.cur][1]
        key = (self.cur, kind)
        self.counter[key] = self.counter.get(key, 0) + 1
        return self.unique("%s_%s%d" % (prefix, kind, self.counter[key]))

    def words(self, lo, hi):
        n = self.rng.randint(lo, hi)
        return " ".join(self.rng.choice(WORDS) for _ in range(n))

    # -- emission ------------------------------------------------------------

    def emit(self, st):
        self.files[self.cur].append(st)

    def define(self, name, value, is_global):
        assert name not in self.defined, name
        self.defined[name] = (self.cur, value, is_global)
        if not is_global:
            self.local_labels[self.cur] += 1

    def later(self, name):
        """True when name is not defined yet (a forward reference)."""
        return name not in self.defined

    def note_ref(self, name, mode):
        self.refs.append((self.cur, name))
        if self.later(name):
            assert mode in ("abs", "absx", "absy", "ind", "imm", "rel") \
                or mode == "dcA", (name, mode)
            self.local_fix[self.cur] += 1

    COMMENTS = 1.3     # scales the chance of a comment after a statement

    def comment(self, p):
        if self.rng.random() < p * self.COMMENTS:
            return self.words(2, 6)
        return None

    def ins(self, mn, mode="imp", opnd=None, label=None, comment=None,
            ref=None):
        if label is None and self.pending_label:
            label = self.pending_label
        self.pending_label = None
        if label:
            self.define(label, self.addr, False)
        if ref:
            self.note_ref(ref, mode)
        if mode == "rel":
            self.branches.append((self.cur, self.addr, opnd))
            self.local_fix[self.cur] += 1   # every branch is a fix-up
        self.emit(("ins", label, mn, mode, opnd, comment))
        self.addr += MODE_SIZE[mode]

    def label(self, name):
        if self.pending_label:
            # two labels in a row: the pending one goes on its own line
            pending, self.pending_label = self.pending_label, None
            self.label(pending)
        self.define(name, self.addr, False)
        self.emit(("lbl", name))

    def dc(self, kind, payload, label=None, comment=None):
        if label:
            self.define(label, self.addr, False)
        if kind == "H":
            size = len(payload)
        elif kind == "C":
            size = len(payload)
        elif kind == "A":
            self.note_ref(payload, "dcA")
            size = 2
        else:
            size = 1
        self.emit(("dc", label, kind, payload, comment))
        self.addr += size

    def equ(self, name, value, text=None, comment=None):
        self.define(name, value, True)
        self.emit(("equ", name, text if text else hexnum(value), comment))

    def entry(self, name, keyword="ENTRY", comment=None):
        self.define(name, self.addr, True)
        self.emit(("ent", name, keyword, comment))

    def org(self, name, address):
        fill = address - self.addr if self.files[0] else 0
        assert fill >= 0
        self.define(name, address, True)
        self.emit(("org", name, address, fill))
        self.addr = address

    # -- operands ------------------------------------------------------------

    def zpb(self):
        return self.rng.choice(ZP_BYTES)

    def zpp(self):
        return self.rng.choice(ZP_PTRS)

    def hw(self):
        return self.rng.choice(HW_REGS)[0]

    def const(self):
        return self.rng.choice(self.const_names)

    def any_table(self):
        """A table to index: a local table of this file (defined at its
        end), or a global table of any file."""
        if self.frng.random() < self.local_table_share:
            return self.frng.choice(self.local_tables)
        f = self.routine_file(self.forward_bias)
        return self.frng.choice(self.gtables[f])

    def routine_target(self, forward_bias):
        """A public routine to call: mostly of this file or earlier ones,
        sometimes of a later file (a fix-up for the link step)."""
        return self.frng.choice(self.public[self.routine_file(forward_bias)])

    def routine_file(self, forward_bias):
        r = self.frng.random()
        if r < forward_bias and self.cur + 1 < len(MODULES):
            f = self.frng.randint(self.cur + 1, len(MODULES) - 1)
        elif r < forward_bias + 0.35 or self.cur == 0:
            f = self.cur
        else:
            f = self.frng.randint(0, self.cur - 1)
        return f

    # -- code blocks ----------------------------------------------------------

    def block_loads(self):
        for _ in range(self.rng.randint(2, 5)):
            k = self.rng.random()
            c = self.comment(0.3)
            if k < 0.2:
                self.ins(self.rng.choice(["LDA", "LDX", "LDY"]), "imm",
                         hexnum(self.rng.randint(0, 255), 2), comment=c)
            elif k < 0.4:
                self.ins(self.rng.choice(["LDA", "STA", "LDX", "STX", "LDY",
                                          "STY", "INC", "DEC", "ADC", "AND",
                                          "ORA", "EOR", "CMP", "BIT"]), "zp",
                         self.zpb(), comment=c)
            elif k < 0.55:
                self.ins(self.rng.choice(["LDA", "STA"]), "abs", self.hw(),
                         comment=c)
            elif k < 0.65:
                p = self.zpp()
                self.ins(self.rng.choice(["LDA", "STA"]), "zp",
                         p + self.rng.choice(["", "+1"]), comment=c)
            elif k < 0.75:
                self.ins(self.rng.choice(["LDA", "LDX", "LDY", "CMP", "ADC",
                                          "SBC", "AND"]), "imm",
                         self.const(), comment=c)
            elif k < 0.82:
                self.ins(self.rng.choice(["LDA", "STA", "ADC", "SBC"]), "zpx",
                         self.zpb(), comment=c)
            elif k < 0.9:
                self.ins(self.rng.choice(["TAX", "TAY", "TXA", "TYA", "PHA",
                                          "PLA", "INX", "INY", "DEX", "DEY",
                                          "CLC", "SEC"]), comment=c)
            else:
                self.ins(self.rng.choice(["LDA", "STA"]), "abs",
                         hexnum(self.rng.choice([0xD020, 0xD021, 0x0400,
                                                 0x07E7, 0xC000, 0x033C]), 4),
                         comment=c)

    def block_loop_table(self):
        """Copy or clear a table with a counted X loop (backward branch)."""
        n = self.rng.choice(["MAXSPR", "MAXACT", "COLS", "DIGITS", "TILEW"])
        self.ins("LDX", "imm", n + "-1", comment=self.comment(0.5))
        top = self.local("LP")
        src = self.any_table()
        self.ins("LDA", "absx", src, label=top, ref=src,
                 comment=self.comment(0.3))
        if self.rng.random() < 0.4:
            self.ins(self.rng.choice(["AND", "ORA", "EOR", "ADC"]), "imm",
                     hexnum(self.rng.randint(1, 255), 2))
        dst = self.rng.choice([self.any_table(), self.hw()])
        self.ins("STA", "absx", dst, ref=dst, comment=self.comment(0.3))
        self.ins("DEX")
        self.ins("BPL", "rel", top, comment=self.comment(0.4))

    def block_if(self):
        """Test and skip a few statements (forward branch)."""
        skip = self.local("SK")
        k = self.rng.random()
        if k < 0.4:
            self.ins("LDA", "zp", self.zpb())
            self.ins("CMP", "imm", self.const(), comment=self.comment(0.4))
            self.ins(self.rng.choice(["BCC", "BCS", "BNE", "BEQ"]), "rel",
                     skip)
            if self.rng.random() < 0.3:
                # a range test: below one bound or above another
                self.ins("CMP", "imm", self.const())
                self.ins(self.rng.choice(["BCS", "BEQ"]), "rel", skip)
        elif k < 0.7:
            self.ins("LDA", "zp", self.zpb())
            self.ins("AND", "imm", self.rng.choice(["FIREBIT", "UPBIT",
                                                    "DOWNBIT", "LEFTBIT",
                                                    "RIGHTBIT"]))
            self.ins(self.rng.choice(["BEQ", "BNE"]), "rel", skip,
                     comment=self.comment(0.4))
        else:
            self.ins(self.rng.choice(["BIT", "LDA"]), "zp", "FLAGS")
            self.ins(self.rng.choice(["BPL", "BMI", "BVC", "BVS"]), "rel",
                     skip, comment=self.comment(0.4))
        self.block_loads()
        if self.rng.random() < 0.3:
            self.block_call()
        if self.rng.random() < 0.5:
            self.label(skip)
        else:
            self.pending_label = skip

    def block_ptr_loop(self):
        """Walk a zero-terminated text through a pointer (two branches)."""
        p = self.zpp()
        done = self.local("DN")
        top = self.local("LP")
        self.ins("LDY", "imm", "$00")
        self.ins("LDA", "indy", p, label=top)
        self.ins("BEQ", "rel", done, comment=self.comment(0.5))
        if self.rng.random() < 0.5:
            self.ins("JSR", "abs", "CHROUT", ref="CHROUT")
        else:
            self.ins("STA", "indy", self.rng.choice(["DST", "SCRPTR"]))
        self.ins("INY")
        self.ins("BNE", "rel", top, comment=self.comment(0.3))
        self.ins("INC", "zp", p + "+1", comment=self.comment(0.3))
        self.ins("BNE", "rel", top)
        self.label(done)

    def block_add16(self):
        """16-bit addition of a constant or a table address to a pointer."""
        p = self.zpp()
        self.ins("CLC", comment=self.comment(0.4))
        self.ins("LDA", "zp", p)
        if self.rng.random() < 0.5:
            t = self.any_table()
            self.ins("ADC", "imm", "<" + t, ref=t)
            self.ins("STA", "zp", p)
            self.ins("LDA", "zp", p + "+1")
            self.ins("ADC", "imm", ">" + t, ref=t)
        else:
            self.ins("ADC", "imm", self.rng.choice(["COLS", "TILEW",
                                                    hexnum(self.rng.randint(1, 255), 2)]))
            self.ins("STA", "zp", p)
            self.ins("LDA", "zp", p + "+1")
            self.ins("ADC", "imm", "$00")
        self.ins("STA", "zp", p + "+1", comment=self.comment(0.4))

    def block_call(self):
        r = self.rng.random()
        if r < 0.6 or not self.local_routines:
            t = self.routine_target(self.forward_bias)
            self.ins("JSR", "abs", t, ref=t, comment=self.comment(0.4))
        else:
            t = self.rng.choice(self.local_routines)
            self.ins("JSR", "abs", t, ref=t, comment=self.comment(0.4))

    def block_setptr(self):
        """Load a pointer with the address of a table or a text."""
        p = self.zpp()
        t = self.any_table()
        self.ins("LDA", "imm", "<" + t, ref=t, comment=self.comment(0.4))
        self.ins("STA", "zp", p)
        self.ins("LDA", "imm", ">" + t, ref=t)
        self.ins("STA", "zp", p + "+1")

    def block_shift(self):
        for _ in range(self.rng.randint(1, 3)):
            mn = self.rng.choice(["ASL", "LSR", "ROL", "ROR"])
            if self.rng.random() < 0.6:
                self.ins(mn, "acc", comment=self.comment(0.3))
            else:
                self.ins(mn, self.rng.choice(["zp", "zpx"]), self.zpb())

    def block_index(self):
        """Indexed accesses with Y and X, indirect pointer forms."""
        k = self.rng.random()
        if k < 0.3:
            t = self.any_table()
            self.ins("LDY", "zp", self.zpb())
            self.ins("LDA", "absy", t, ref=t, comment=self.comment(0.3))
            self.ins("STA", "zp", self.zpb())
        elif k < 0.5:
            self.ins("LDX", "zp", "IDX")
            self.ins("LDA", "indx", self.zpp(), comment=self.comment(0.3))
            self.ins("STA", "zpx", self.zpb())
        elif k < 0.65:
            self.ins("LDY", "imm", "$00")
            self.ins("LDX", "zpy", self.zpb(), comment=self.comment(0.3))
            self.ins("STX", "zpy", self.zpb())
        elif k < 0.8:
            # LDA zp,Y has no zero-page form: absolute,Y in every assembler.
            self.ins("LDY", "zp", "IDX2")
            self.ins("LDA", "absy", self.zpb(), comment=self.comment(0.3))
            self.ins("STA", "abs", self.hw())
        else:
            t = self.any_table()
            self.ins("LDX", "zp", "IDX")
            self.ins("LDY", "absx", t, ref=t)
            self.ins("STY", "zpx", self.zpb(), comment=self.comment(0.3))

    def block_compare_chain(self):
        """Dispatch on a value: several tests, each with a branch."""
        out = self.local("NX")
        self.ins("LDA", "zp", self.rng.choice(["STATE", "KEYCODE", "JOY",
                                               "DIRN"]))
        n = self.rng.randint(2, 4)
        labels = []
        for i in range(n):
            lbl = self.local("CS")
            labels.append(lbl)
            self.ins("CMP", "imm", str(i + 1) if self.rng.random() < 0.5
                     else "'%s'" % chr(ord("A") + self.rng.randint(0, 25)),
                     comment=self.comment(0.3))
            self.ins("BEQ", "rel", lbl)
        self.ins("JMP", "abs", out, ref=out)
        for lbl in labels:
            self.label(lbl)
            self.block_loads()
            if self.rng.random() < 0.5:
                self.block_call()
            self.ins("JMP", "abs", out, ref=out)
        self.label(out)

    def block_wait(self):
        """Wait for a raster line (a tight loop)."""
        top = self.local("WT")
        self.ins("LDA", "imm", "RASTERLN", comment=self.comment(0.5))
        self.ins("CMP", "abs", "VICRASTER", label=top)
        self.ins("BNE", "rel", top)

    def block_jmp_vector(self):
        t = self.any_table()
        self.ins("LDA", "absx", t, ref=t, comment=self.comment(0.3))
        self.ins("STA", "zp", "ARG1")
        self.ins("LDA", "absx", t + "+1", ref=t)
        self.ins("STA", "zp", "ARG1+1")
        self.ins("JMP", "ind", "ARG1", comment=self.comment(0.5))

    FORWARD = 0.40

    def block_regs(self):
        """Register shuffling: implied instructions."""
        for _ in range(self.rng.randint(2, 5)):
            self.ins(self.rng.choice(["TAX", "TAY", "TXA", "TYA", "INX",
                                      "INY", "DEX", "DEY", "CLC", "SEC",
                                      "PHA", "PLA", "ASL"]),
                     comment=self.comment(0.35))

    BLOCKS = [("block_regs", 8), ("block_loads", 22), ("block_loop_table", 9), ("block_if", 25),
              ("block_ptr_loop", 4), ("block_add16", 6), ("block_call", 15),
              ("block_setptr", 6), ("block_shift", 5), ("block_index", 9),
              ("block_compare_chain", 3), ("block_wait", 2),
              ("block_jmp_vector", 1)]

    def block(self):
        names = [b for b, _ in self.BLOCKS]
        weights = [w for _, w in self.BLOCKS]
        getattr(self, self.rng.choices(names, weights)[0])()

    # -- larger pieces --------------------------------------------------------

    def header(self, m, lines):
        name, prefix, subject = MODULES[m]
        self.emit(("com", "-" * 60, 0))
        self.emit(("com", "%s.asm   %s" % (name.upper(), subject), 0))
        self.emit(("com", "-" * 60, 0))
        for _ in range(lines):
            self.emit(("com", self.words(4, 10), 0))
        self.emit(("blank",))

    def routine(self, name, public, nblocks):
        self.pending_label = None
        self.emit(("com", "-" * 40, 0))
        self.emit(("com", "%s   %s" % (name, self.words(3, 8)), 0))
        if self.rng.random() < 0.3:
            self.emit(("com", self.words(4, 9), 0))
        if self.rng.random() < 0.6:
            self.emit(("com", "in  " + self.words(2, 6), 0))
            self.emit(("com", "out " + self.words(2, 6), 0))
        if public:
            self.entry(name, self.rng.choice(["ENTRY", "ENTRY", "START"]))
        else:
            self.label(name)
        save = self.rng.random() < 0.4
        if save:
            self.ins("PHA", comment="save the registers")
            self.ins("TXA")
            self.ins("PHA")
            self.ins("TYA")
            self.ins("PHA")
        for _ in range(nblocks):
            self.block()
            if self.rng.random() < 0.2:
                self.emit(("com", self.words(3, 9), 11))
        if save:
            self.ins("PLA", comment="restore the registers")
            self.ins("TAY")
            self.ins("PLA")
            self.ins("TAX")
            self.ins("PLA")
            self.ins("RTS")
        elif self.rng.random() < 0.15:
            t = self.routine_target(self.forward_bias)
            self.ins("JMP", "abs", t, ref=t, comment="tail call")
        else:
            self.ins("RTS", comment=self.comment(0.3))
        self.emit(("blank",))

    def data(self, m):
        self.emit(("com", "-" * 40, 0))
        self.emit(("com", "tables of " + MODULES[m][0].upper(), 0))
        self.emit(("blank",))
        for t in self.gtables[m]:
            self.table(t, True)
        for name in self.local_tables:
            self.table(name, False)

    def table(self, name, public):
        k = self.rng.random()
        if public:
            self.entry(name)
            first = None
        else:
            first = name
        self.emit(("com", self.words(3, 7), 0))
        if k < 0.2:
            # A pointer table: some entries point into later files.
            for _ in range(self.rng.randint(3, 8)):
                t = self.routine_target(0.45)
                self.dc("A", t, label=first, comment=self.comment(0.2))
                first = None
        elif k < 0.35:
            txt = self.rng.choice(TEXTS)
            self.dc("C", txt, label=first)
            first = None
            self.dc("H", [0])
        elif k < 0.45:
            for _ in range(self.rng.randint(2, 6)):
                c = self.rng.choice(CONSTS)[0]
                self.dc("I1", c, label=first)
                first = None
        else:
            for _ in range(self.rng.randint(1, 4)):
                n = self.rng.choice([4, 6, 8, 8])
                self.dc("H", [self.rng.randint(0, 255) for _ in range(n)],
                        label=first, comment=self.comment(0.15))
                first = None

    def main_header(self):
        self.emit(("com", "zero page", 0))
        for name, value, _ in ZP_VARS:
            self.equ(name, value, hexnum(value, 2), comment=self.comment(0.5))
        self.emit(("blank",))
        self.emit(("com", "input and output registers, system routines", 0))
        for name, value in HW_REGS:
            self.equ(name, value, hexnum(value, 4), comment=self.comment(0.4))
        self.emit(("blank",))
        self.emit(("com", "constants", 0))
        for name, value in CONSTS:
            self.equ(name, value, str(value), comment=self.comment(0.4))
        self.emit(("blank",))

    def main_program(self):
        """Start-up: interrupts off, every module initialised (calls into
        later files), the interrupt vector set, then the main loop."""
        self.emit(("com", "-" * 40, 0))
        self.emit(("com", "program start", 0))
        self.entry("COLDSTART", "START")
        self.ins("SEI", comment="no interrupts while setting up")
        self.ins("CLD")
        self.ins("LDX", "imm", "$FF")
        self.ins("TXS", comment="reset the stack")
        for m in range(1, len(MODULES)):
            t = self.public[m][0]
            self.ins("JSR", "abs", t, ref=t,
                     comment="initialise " + MODULES[m][0].upper())
        self.ins("LDA", "imm", "<SYSIRQ", ref="SYSIRQ")
        self.ins("STA", "abs", "IRQVEC", ref="IRQVEC")
        self.ins("LDA", "imm", ">SYSIRQ", ref="SYSIRQ")
        self.ins("STA", "abs", "IRQVEC+1", ref="IRQVEC")
        self.ins("CLI")
        top = "SYS_MAINLP"
        self.taken.add(top)
        self.emit(("blank",))
        self.ins("JSR", "abs", "SYSWAITFRM", ref="SYSWAITFRM", label=top,
                 comment="main loop, once per frame")
        for m in range(1, len(MODULES)):
            t = self.public[m][1]
            self.ins("JSR", "abs", t, ref=t)
        self.ins("LDA", "zp", "STATE")
        self.ins("BNE", "rel", top, comment="state 0 ends the game")
        self.ins("JMP", "abs", "COLDSTART", ref="COLDSTART")
        self.emit(("blank",))
        self.emit(("com", "-" * 40, 0))
        self.emit(("com", "raster interrupt", 0))
        self.entry("SYSIRQ")
        self.ins("INC", "zp", "FRAME")
        self.ins("LDA", "abs", "VICIRQ", ref="VICIRQ")
        self.ins("STA", "abs", "VICIRQ", ref="VICIRQ",
                 comment="acknowledge the interrupt")
        t = self.public[3][-1]
        self.ins("JSR", "abs", t, ref=t, comment="music")
        self.ins("JMP", "abs", "IRQEXIT", ref="IRQEXIT")
        self.emit(("blank",))
        self.emit(("com", "-" * 40, 0))
        self.emit(("com", "wait for the next frame", 0))
        self.entry("SYSWAITFRM")
        self.ins("LDA", "zp", "FRAME", label="SYS_WAITLP")
        self.taken.add("SYS_WAITLP")
        self.ins("CMP", "zp", "TMP4")
        self.ins("BEQ", "rel", "SYS_WAITLP")
        self.ins("STA", "zp", "TMP4")
        self.ins("RTS")
        self.emit(("blank",))

    def build(self):
        s = self.scale
        rng = self.rng
        nmod = len(MODULES)
        self.taken.update(["COLDSTART", "SYSIRQ", "SYSWAITFRM", "MAIN"])
        self.taken.update(n for n, _, _ in ZP_VARS)
        self.taken.update(n for n, _ in HW_REGS)
        self.taken.update(n for n, _ in CONSTS)
        # Plan the public routines and the global tables of every module.
        per_mod_public = max(2, round(23 * s))
        per_mod_gtab = max(1, round(3 * s))
        for m in range(nmod):
            prefix = MODULES[m][1]
            for i in range(per_mod_public):
                name = prefix + rng.choice(VERBS)
                if rng.random() < 0.6:
                    name += rng.choice(NOUNS)
                self.public[m].append(self.unique(name))
            for i in range(per_mod_gtab):
                self.gtables[m].append(self.unique(prefix + "TAB" +
                                                   rng.choice(NOUNS)))
        self.forward_bias = 0.2
        for m in range(nmod):
            self.cur = m
            name, prefix, subject = MODULES[m]
            self.header(m, rng.randint(3, 6))
            if m == 0:
                self.org("MAIN", 0x0800)
                self.emit(("blank",))
                self.main_header()
            # module constants
            for i in range(max(1, round(3 * s))):
                cname = self.unique(prefix + rng.choice(NOUNS) + "MAX")
                self.equ(cname, rng.randint(2, 200), comment=self.comment(0.5))
                self.const_names.append(cname)
            self.emit(("blank",))
            # local routines and local tables, planned for this module
            nlocal = max(0, round(8 * s))
            self.local_routines = [self.local("R") for _ in range(nlocal)]
            self.local_tables = [self.local("TB")
                                 for _ in range(max(1, round(12 * s)))]
            routines = [(n, True) for n in self.public[m]] + \
                       [(n, False) for n in self.local_routines]
            rng.shuffle(routines)
            if m == 0:
                self.main_program()
            for rname, public in routines:
                self.forward_bias = self.FORWARD if m < nmod - 1 else 0.0
                self.routine(rname, public, rng.randint(4, 7))
            # One page-aligned table in two of the modules.
            if m in (3, 7):
                aligned = (self.addr + 255) & ~255
                self.org(self.unique(prefix + "PAGE"), aligned)
                self.emit(("com", "page aligned table", 0))
                for _ in range(4):
                    self.dc("H", [rng.randint(0, 255) for _ in range(16)])
            self.data(m)
            if m + 1 < nmod:
                self.emit(("next", m + 1))
            else:
                self.emit(("end",))
        self.check()

    def check(self):
        """Keep every limit of chain65 and every branch in range."""
        for f, at, target in self.branches:
            tf, value, _ = self.defined[target]
            assert tf == f, target
            dist = value - (at + 2)
            assert -128 <= dist <= 127, (target, dist)
        for name in [r for _, r in self.refs]:
            base = name.lstrip("<>").split("+")[0].split("-")[0]
            assert base in self.defined, base
        assert len([1 for v in self.defined.values() if v[2]]) <= 1000
        for f in range(len(MODULES)):
            assert self.local_labels[f] <= 200, (f, self.local_labels[f])
            assert self.local_fix[f] <= 400, (f, self.local_fix[f])
        assert self.link_fixups() <= 800
        assert self.addr - self.start <= 22272, self.stats()

    def link_fixups(self):
        """References to global symbols of a later file."""
        n = 0
        for f, name in self.refs:
            base = name.lstrip("<>").split("+")[0].split("-")[0]
            df, _, is_global = self.defined[base]
            if is_global and df > f:
                n += 1
        return n

    def stats(self):
        return {
            "object bytes": self.addr - self.start,
            "globals": len([1 for v in self.defined.values() if v[2]]),
            "branches": len(self.branches),
            "link fix-ups": self.link_fixups(),
            "local labels (max per file)": max(self.local_labels),
            "local fix-ups (max per file)": max(self.local_fix),
        }


def hexnum(v, digits=None):
    if digits is None:
        digits = 2 if v < 256 else 4
    return "$%0*X" % (digits, v)


# ---------------------------------------------------------------------------
# Rendering. chain65 first, then the peers, which differ in directives only.

def pad(text, col):
    return text + " " * max(1, col - len(text))


def with_comment(text, comment, col=32):
    if comment:
        line = pad(text, col) + "; " + comment
        if len(line) <= 79:
            return line
    return text


def operand(mode, opnd, dialect):
    if mode == "imp":
        return ""
    if mode == "acc":
        return "A" if dialect in ("chain65", "64tass") else ""
    if mode == "imm":
        if opnd.startswith("'") and dialect != "chain65":
            return "#" + hexnum(ord(opnd[1]), 2)
        return "#" + opnd
    if mode in ("zp", "abs", "rel"):
        return opnd
    if mode in ("zpx", "absx"):
        return opnd + ",X"
    if mode in ("zpy", "absy"):
        return opnd + ",Y"
    if mode == "indx":
        return "(%s,X)" % opnd
    if mode == "indy":
        return "(%s),Y" % opnd
    if mode == "ind":
        return "(%s)" % opnd
    raise ValueError(mode)


def field(label):
    """The label field: 11 columns, the label and at least one blank."""
    if label:
        return pad(label, 11)
    return " " * 11


def source_name(m, dialect):
    """The file name of module m in a dialect. chain65 upper-cases the name
    in an APPEND line, so its appended files are named in upper case, as
    they are written there; main.asm is named on the command line."""
    name = MODULES[m][0]
    if dialect != "chain65":
        return "%s.%s" % (name, PEER_EXT[dialect])
    return "main.asm" if m == 0 else "%s.ASM" % name.upper()


def render(prog, m, dialect, cfactor, crng):
    """The text of module m in one dialect; cfactor multiplies comment and
    blank lines (the added ones are new text from crng)."""
    out = []

    def extra_comments(indent, first):
        out.append(first)
        for _ in range(cfactor - 1):
            n = crng.randint(3, 10)
            text = " " * indent + ";"
            for _ in range(n):
                word = crng.choice(WORDS)
                if len(text) + 1 + len(word) <= 79:
                    text += " " + word
            out.append(text)

    if m == 0 and dialect == "dasm":
        out.append("        processor 6502")
    for st in prog.files[m]:
        kind = st[0]
        if kind == "com":
            _, text, indent = st
            extra_comments(indent, " " * indent + "; " + text)
        elif kind == "blank":
            out.append("")
            for _ in range(cfactor - 1):
                out.append("")
        elif kind == "lbl":
            out.append(st[1])
        elif kind == "ins":
            _, label, mn, mode, opnd, comment = st
            text = field(label) + mn
            o = operand(mode, opnd, dialect)
            if o:
                text += " " + o
            out.append(with_comment(text, comment))
        elif kind == "dc":
            _, label, dkind, payload, comment = st
            out.append(with_comment(field(label) + dc_text(dkind, payload,
                                                           dialect), comment))
        elif kind == "equ":
            _, name, value, comment = st
            if dialect == "chain65":
                text = field(name) + "GEQU " + value
            elif dialect == "dasm":
                text = field(name) + "EQU " + value
            else:
                text = pad(name, 11) + "= " + value
            out.append(with_comment(text, comment))
        elif kind == "ent":
            _, name, keyword, comment = st
            if dialect == "chain65":
                out.append(with_comment(field(name) + keyword, comment))
            else:
                out.append(with_comment(name, comment))
        elif kind == "org":
            _, name, address, fill = st
            if dialect == "chain65":
                out.append(field(name) + "ORG " + hexnum(address, 4))
                continue
            if fill == 0 and address != prog.start:
                pass
            elif fill == 0:
                if dialect == "dasm":
                    out.append("        org " + hexnum(address, 4))
                elif dialect == "xa":
                    out.append("*=" + hexnum(address, 4))
                else:
                    out.append("* = " + hexnum(address, 4))
            else:
                out.append(" " * 11 + {"acme": "!fill %d,0",
                                       "64tass": ".fill %d,0",
                                       "xa": ".dsb %d,0",
                                       "dasm": "ds.b %d,0"}[dialect] % fill)
            out.append(name)
        elif kind == "next":
            nxt = st[1]
            if dialect == "chain65":
                out.append(" " * 11 + "APPEND " + source_name(nxt, dialect))
            # Peers: the main file includes every module (xa65 limits the
            # nesting of its includes); see the end of this function.
        elif kind == "end":
            if dialect == "chain65":
                out.append(" " * 11 + "END")
    if m == 0 and dialect != "chain65":
        out.append("")
        for nxt in range(1, len(MODULES)):
            name = source_name(nxt, dialect)
            out.append({"acme": ' !source "%s"',
                        "64tass": ' .include "%s"',
                        "xa": '#include "%s"',
                        "dasm": '        include "%s"'}[dialect] % name)
    if dialect == "chain65":
        for line in out:
            assert len(line) <= 79, line
    return "\n".join(out) + "\n"


def dc_text(kind, payload, dialect):
    if dialect == "chain65":
        if kind == "H":
            return "DC H'%s'" % "".join("%02X" % b for b in payload)
        return "DC %s'%s'" % (kind, payload)
    byte = {"acme": "!byte", "64tass": ".byte", "xa": ".byt",
            "dasm": "dc.b"}[dialect]
    if kind == "H":
        return byte + " " + ",".join("$%02X" % b for b in payload)
    if kind == "I1":
        return byte + " " + payload
    if kind == "A":
        return {"acme": "!word", "64tass": ".word", "xa": ".word",
                "dasm": "dc.w"}[dialect] + " " + payload
    if kind == "C":
        return {"acme": "!text", "64tass": ".text", "xa": ".asc",
                "dasm": "dc.b"}[dialect] + ' "%s"' % payload
    raise ValueError(kind)


# ---------------------------------------------------------------------------
# Writing and checking.

def write_size(outdir, size):
    scale, cfactor = SIZES[size]
    prog = Program(scale)
    prog.build()
    d = os.path.join(outdir, size)
    os.makedirs(d, exist_ok=True)
    names = []
    total_lines = 0
    total_bytes = 0
    comment_lines = 0
    for dialect in ["chain65"] + PEERS:
        crng = random.Random(SEED + 1)
        for m, mod in enumerate(MODULES):
            fname = source_name(m, dialect)
            text = render(prog, m, dialect, cfactor, crng)
            with open(os.path.join(d, fname), "w", newline="\n") as fh:
                fh.write(text)
            if dialect == "chain65":
                names.append(fname)
                lines = text.split("\n")[:-1]
                total_lines += len(lines)
                total_bytes += len(text)
                comment_lines += sum(1 for ln in lines
                                     if ln.strip() == "" or
                                     ln.lstrip().startswith(";"))
    shutil.copyfile(os.path.join(REPO, "data", "optable.dat"),
                    os.path.join(d, "optable.dat"))
    with open(os.path.join(d, "files.txt"), "w") as fh:
        fh.write("\n".join(names) + "\n")
    st = {"source files": len(names), "source lines": total_lines,
          "source bytes": total_bytes,
          "comment and blank lines": comment_lines}
    st.update(prog.stats())
    with open(os.path.join(d, "stats.txt"), "w") as fh:
        for k, v in st.items():
            fh.write("%s: %d\n" % (k, v))
    return d, st


def peer_command(peer, d):
    """argv and object file of a peer assembling the program in d."""
    out = "out-%s.bin" % peer
    src = "main." + PEER_EXT[peer]
    if peer == "acme":
        return ["acme", "-f", "plain", "-o", out, src], out
    if peer == "64tass":
        return ["64tass", "-q", "-b", "-o", out, src], out
    if peer == "xa":
        return ["xa", "-o", out, src], out
    if peer == "dasm":
        return ["dasm", src, "-f3", "-o" + out], out
    raise ValueError(peer)


def verify(d, peers, chain65=None, quiet=False, expected_size=None):
    """Assemble d with every tool; True when all objects are identical."""
    results = {}
    ok = True
    tools = list(peers)
    if chain65:
        tools = ["chain65"] + tools
    for tool in tools:
        if tool == "chain65":
            argv, out = [os.path.abspath(chain65), "main"], "main.obj"
        else:
            argv, out = peer_command(tool, d)
        path = os.path.join(d, out)
        if os.path.exists(path):
            os.remove(path)
        p = subprocess.run(argv, cwd=d, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        if p.returncode != 0 or not os.path.exists(path):
            sys.stderr.write("%s: %s failed (status %d)\n%s\n" % (
                d, tool, p.returncode,
                p.stdout.decode("latin-1")[-2000:]))
            ok = False
            continue
        with open(path, "rb") as fh:
            results[tool] = fh.read()
    if results:
        # the first peer is the reference, so that a wrong chain65 is named
        ref_tool = next((t for t in results if t != "chain65"),
                        next(iter(results)))
        ref = results[ref_tool]
        for tool, data in results.items():
            if data != ref:
                ok = False
                diff = next((i for i in range(min(len(data), len(ref)))
                             if data[i] != ref[i]), min(len(data), len(ref)))
                sys.stderr.write(
                    "%s: %s differs from %s: %d and %d bytes, first "
                    "difference at offset %d ($%04X)\n" % (
                        d, tool, ref_tool, len(data), len(ref), diff,
                        0x0800 + diff))
    sizes_seen = set(len(v) for v in results.values())
    if expected_size is not None and sizes_seen != {expected_size}:
        ok = False
        sys.stderr.write("%s: the generator laid out %d bytes, the tools "
                         "made %s\n" % (d, expected_size, sorted(sizes_seen)))
    if ok and not quiet:
        print("%s: identical object (%d bytes) from %s" % (
            d, len(next(iter(results.values()))), ", ".join(tools)))
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(
        os.environ.get("TMPDIR", "/tmp"), "chain65-bench"))
    ap.add_argument("--sizes", default=",".join(SIZE_ORDER))
    ap.add_argument("--verify", action="store_true",
                    help="assemble with every tool and compare the objects")
    ap.add_argument("--chain65", help="chain65 binary to include in --verify")
    ap.add_argument("--peers", default=",".join(PEERS))
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    sizes = [s for s in args.sizes.split(",") if s]
    peers = [p for p in args.peers.split(",") if p]
    for s in sizes:
        if s not in SIZES:
            ap.error("unknown size %s (known: %s)" % (s, ", ".join(SIZE_ORDER)))
    for p in peers:
        if p not in PEERS:
            ap.error("unknown peer %s (known: %s)" % (p, ", ".join(PEERS)))
    ok = True
    for s in sizes:
        d, st = write_size(args.out, s)
        if not args.quiet:
            print("%s: %s" % (d, ", ".join("%s %d" % kv for kv in st.items())))
        if args.verify:
            ok = verify(d, peers, args.chain65, args.quiet,
                        st["object bytes"]) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
