SYM ORG $4000
 SYMBOLOFF
M1 NOP
 append b.asm ; lower case name
