#!/usr/bin/env python3
"""The debug map held to the listing on every end-to-end case that a command
line assembles with every line listed: each listing line whose code field
shows an address and bytes (an instruction: DC lists its address alone) is
an instruction of the map, in order, at that address, with the bytes shown
(the field shows three at most); the statements run on without overlapping;
and the map's symbols are the symbol tables' (name and value).

    listing.py CHAIN65 OPTABLE CASES_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import scratch as bounds  # noqa: E402  (the bounds every test that runs the program keeps)

chain65, optable, cases = (os.path.abspath(a) for a in sys.argv[1:4])
CODE = re.compile(r'^[ \d-]{5} ([0-9A-F]{4})((?: [0-9A-F]{2}){1,3}) ')
SYMBOL = re.compile(r'^([^ ]+) +\$([0-9A-F]{4})$')


def check(case, work):
    args_file = os.path.join(cases, case, 'args')
    if not os.path.isfile(args_file) or os.path.exists(os.path.join(cases, case, 'base')):
        return None
    args = open(args_file).read().split()
    if not args or any(a.startswith('-') for a in args) or not os.path.isdir(os.path.join(cases, case, 'files')):
        return None
    if any(os.path.exists(os.path.join(cases, case, f)) for f in ('stdin', 'setup.sh', 'runner', 'generate.sh', 'prepend', 'no-optable', 'program-tree', 'stdout')):
        return None
    files = os.path.join(cases, case, 'files')
    for name in os.listdir(files):
        text = open(os.path.join(files, name), 'rb').read().upper()
        if b'LISTOFF' in text or b'PRNTOFF' in text:
            return None
    shutil.copytree(files, work, dirs_exist_ok=True)
    shutil.copy(optable, os.path.join(work, 'optable.dat'))
    run = subprocess.run([chain65, '--map=RUN.map', *args], cwd=work, capture_output=True, timeout=60)
    if run.returncode != 0:
        return None
    base = args[0][:-4] if args[0].lower().endswith('.asm') else args[0]
    listing = open(os.path.join(work, (base + '.lst')[:12]), 'rb').read().decode('latin-1')
    mapped = open(os.path.join(work, 'RUN.map'), encoding='latin-1').read().split('\n')
    if mapped[0] != 'chain65 debug map 1':
        return f'{case}: the map begins {mapped[0]!r}'
    statements = [l.split(' ') for l in mapped if l.startswith('statement ')]
    end = None
    for s in statements:
        address, count = int(s[1], 16), int(s[2])
        if count <= 0 or (end is not None and address < end):
            return f'{case}: the map statement {" ".join(s)!r} after one that ends at {end:04X}'
        end = address + count
    instructions = [s for s in statements if s[3] == 'instruction']
    shown = [m for m in (CODE.match(l) for l in listing.split('\r\n')) if m]
    if len(shown) != len(instructions):
        return f'{case}: {len(shown)} listing lines with bytes, {len(instructions)} instructions in the map'
    for m, s in zip(shown, instructions):
        count = len(m.group(2).split())
        if m.group(1) != s[1] or int(s[2]) < count or (count < 3 and int(s[2]) != count):
            return f'{case}: listing {m.group(0)!r} against map {" ".join(s)!r}'
    symbols = sorted(tuple(l.split(' ')[1:3]) for l in mapped if l.startswith('symbol '))
    tables = sorted(m.groups() for m in (SYMBOL.match(l) for l in listing.split('\r\n')) if m)
    if tables and symbols != tables:
        return f'{case}: symbols {symbols[:4]}... against the tables {tables[:4]}...'
    return ''


top = bounds.root('chain65-map-')
checked = failed = 0
for case in sorted(os.listdir(cases)):
    work = tempfile.mkdtemp(dir=top)
    problem = check(case, work)
    shutil.rmtree(work, ignore_errors=True)
    if problem is None:
        continue
    checked += 1
    if problem:
        failed += 1
        print('FAIL', problem)
print(f'{checked - failed} passed, {failed} failed')
sys.exit(1 if failed or checked == 0 else 0)
