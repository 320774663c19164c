# Past 65535 lines in the main file and in the APPENDed one: the listing's
# line numbers wrap, located diagnostics count on.
{ echo ' LISTOFF'; repeat 70000 ''; echo ' !byte 0'; echo ' APPEND LIB.ASM'; } > PROG.asm
{ repeat 70000 ''; echo ' FOO'; } > LIB.ASM
