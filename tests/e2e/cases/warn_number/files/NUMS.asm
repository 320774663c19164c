NUMS     ORG  $0800
VIC      GEQU $D000
         LDA  #$7G
         STA  $DC0O
         LDX  0xFB
         AND  #%0001
         STA  VIC+1Q
LOOP     BNE  LOOP+2Z
         RTS
