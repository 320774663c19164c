# 100 bytes: the count's first three-digit value in the summary.
{ echo ' LISTOFF'; repeat 100 ' NOP'; } > PROG.asm
