; the library
LIBENTRY ENTRY
         LDA  MISSING
         RTS
