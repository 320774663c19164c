# A listing sent to the console, far longer than the console's buffer: the
# first hand-over fails, long before the object file is written.
{ repeat 1 ' PRNTOFF'; repeat 3000 ' NOP ; one line of a long listing on the console'; } > PROG.asm
