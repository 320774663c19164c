CHROUT   GEQU $FFD2
PROG     ORG  $C000
         LDA  #$41
         JSR  CHROUT
         RTS
