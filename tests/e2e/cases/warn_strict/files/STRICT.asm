STRICT   ORG  $0800
         LDA  #$7G
         STA  #5
         RTS
