# 400 forward references in the first file, then 400 more in the second:
# one more than the local fix-up table holds.
{ repeat 1 ' LISTOFF'; repeat 1 ' SYMBOLOFF'; repeat 400 ' LDA ZZ'; repeat 1 'ZZ NOP'; repeat 1 ' APPEND LREP2.ASM'; } > LREP.asm
{ repeat 399 ' BNE Q'; repeat 1 " DC A'Q'"; repeat 1 ' LISTON'; repeat 1 ' LDA #<Q'; repeat 1 ' NOP'; } > LREP2.ASM
