; SCREEN.asm - the sixteen colours on the page's 32x32 screen.
;
; For the Run tab of chain65's page, whose screen is easy6502's: the
; bytes at $0200-$05FF are the pixels, 32 a row, the low four bits of a
; byte its colour. Every byte of the screen gets its own offset as its
; colour, so each row shows the sixteen colours twice.  Then it draws a
; row of random pixels from the byte at $FE.

SCREEN   GEQU $0200         ; the first pixel
RANDOM   GEQU $00FE         ; a new random byte at each read

START    ORG  $0600
         LDX  #0
FILL     TXA
         STA  SCREEN,X      ; rows 0 to 7
         STA  $0300,X       ; rows 8 to 15
         STA  $0400,X       ; rows 16 to 23
         STA  $0500,X       ; rows 24 to 31
         INX
         BNE  FILL
         LDX  #31
NOISE    LDA  RANDOM
         STA  $05E0,X       ; the last row
         DEX
         BPL  NOISE
         RTS
