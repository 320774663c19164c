# The source name names a directory.
mkdir PROG.asm
