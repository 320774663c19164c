# 801 branches to a label that no file defines: one more than the forward
# fix-up table holds, across three files.
{ repeat 1 ' LISTOFF'; repeat 400 ' BNE U'; repeat 1 ' APPEND FREP2.ASM'; } > FREP.asm
{ repeat 400 ' BNE U'; repeat 1 ' APPEND FREP3.ASM'; } > FREP2.ASM
{ repeat 1 ' BNE U'; repeat 1 ' LISTON'; } > FREP3.ASM
