PROG.obj PROG.lst: PROG.asm lib.asm optable.dat

PROG.asm:

lib.asm:

optable.dat:
