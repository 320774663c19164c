PROG ORG $0800
 JMP SUB
 append lib.asm
