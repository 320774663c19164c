; KEYS.asm - echo the keys pressed on the page's screen.
;
; For the Run tab of chain65's page: the byte at $FF holds the last key
; pressed on the screen (easy6502's convention), and JSR $FFD2 prints the
; character in A in the output below the screen. The program waits for a
; key, prints it, clears $FF and waits again; a full stop ends it.

CHROUT   GEQU $FFD2         ; print the character in A
KEY      GEQU $00FF         ; the last key pressed, 0 when none

START    ORG  $0600
         LDA  #0
         STA  KEY
WAIT     LDA  KEY
         BEQ  WAIT          ; no key yet
         LDX  #0
         STX  KEY           ; taken
         JSR  CHROUT
         CMP  #'.'
         BNE  WAIT          ; a full stop ends the program
         LDA  #13
         JSR  CHROUT
         RTS
