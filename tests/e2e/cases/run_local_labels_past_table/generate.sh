# 300 local labels.
{ repeat 1 ' LISTOFF'; numbered 1 200 'L# NOP'; repeat 1 ' LISTON'; numbered 201 100 'L# NOP'; } > PROG.asm
