# 801 jumps to a global that the last of four files defines.
{ repeat 1 ' LISTOFF'; repeat 1 ' SYMBOLOFF'; repeat 400 ' JMP FAR'; repeat 1 ' APPEND F2.ASM'; } > PROG.asm
{ repeat 400 ' JMP FAR'; repeat 1 ' APPEND F3.ASM'; } > F2.ASM
{ repeat 1 ' LISTON'; repeat 1 ' JMP FAR'; repeat 1 ' APPEND F4.ASM'; } > F3.ASM
{ repeat 1 'FAR ENTRY'; repeat 1 ' RTS'; } > F4.ASM
