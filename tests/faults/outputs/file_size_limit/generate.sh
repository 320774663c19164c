# A listing of about 3 KB under a file size limit of 1000 bytes.
repeat 100 ' NOP ; a line of the listing' > PROG.asm
