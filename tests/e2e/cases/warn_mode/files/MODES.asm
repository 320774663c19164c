MODES    ORG  $0800
BORDER   GEQU $D020
         INX  BORDER
         LDX  $10,X
         STA  #5
         LDA
         LDX  $10,Y
         STX  $10,Y
ZP       GEQU $10
         LDA  ZP,Y,X
         LDX  ZP,Y,X
         LDX  ZP,X,Y
         LDA  $10,Y,X
         LDX  $10,Y,X
         RTS
