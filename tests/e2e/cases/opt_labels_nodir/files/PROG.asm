CHROUT   GEQU $FFD2
PROG     ORG  $C000
LOOP     JSR  PRINT
         BNE  LOOP
         RTS
         APPEND LIB.ASM
