MODES    ORG  $0800
BORDER   GEQU $D020
         INX  BORDER
         LDX  $10,X
         STA  #5
         LDA
         LDX  $10,Y
         STX  $10,Y
         RTS
