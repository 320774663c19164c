; a library
SUB      ENTRY
         LDA  #$1Z
         RTS
