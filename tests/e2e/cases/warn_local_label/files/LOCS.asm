LOCS     ORG  $0800
LOOP     DEX
         BNE  LOOP
LOOP     DEY
         BNE  LOOP
         RTS
