FWD      ORG  $0800
         LDA  PTR
         STA  PTR,X
         JMP  PTR
         LDA  FAR
         DC   A'PTR'
PTR      GEQU $FB
FAR      GEQU $1234
         RTS
