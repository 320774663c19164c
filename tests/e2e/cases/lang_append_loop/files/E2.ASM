X NOP
 append e1.asm
