PRINT    ENTRY
LOOP     LDA  #$41
         JMP  CHROUT
