# 1001 globals, one more than the global table holds.
{ repeat 1 ' LISTOFF'; numbered 1 1000 'G# GEQU #'; repeat 1 ' LISTON'; repeat 1 'G1001 GEQU 1001'; repeat 1 ' NOP'; } > GOVF.asm
