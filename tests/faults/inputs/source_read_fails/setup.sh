# The source names a file whose read fails with an I/O error.
ln -s /proc/self/mem PROG.asm
