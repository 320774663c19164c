# 201 local labels, one more than the local table holds.
{ repeat 1 ' LISTOFF'; numbered 1 200 'L# NOP'; repeat 1 ' LISTON'; repeat 1 'L201 NOP'; repeat 1 ' NOP'; } > LOVF.asm
