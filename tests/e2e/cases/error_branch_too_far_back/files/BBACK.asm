 PRNTOFF
B ORG $1000
TOP NOP
TOP1 NOP
TOP2 NOP
 DC C'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'
 DC C'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'
 BEQ TOP1
 BNE TOP2
 APPEND NEXT.ASM
