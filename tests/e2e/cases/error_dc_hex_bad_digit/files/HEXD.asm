 NOP
 append hexd2.asm
