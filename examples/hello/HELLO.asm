; HELLO.asm - print a greeting through the Commodore 64 KERNAL.
;
; A small first program: one ORG, a forward reference (MESSAGE is
; used before it is defined) and two branches, one forward (BEQ DONE)
; and one backward (BNE LOOP).
;
; Assemble, in this folder with optable.dat beside the source:
;     chain65 HELLO
; This writes HELLO.obj (29 bytes, a flat image for $C000) and
; HELLO.lst (the listing and the symbol tables).  Load the image at
; $C000 on a Commodore 64 and start it with SYS 49152.

CHROUT   GEQU $FFD2         ; KERNAL: print the character in A

HELLO    ORG  $C000
         LDX  #0            ; X indexes the text
LOOP     LDA  MESSAGE,X     ; MESSAGE is defined below
         BEQ  DONE          ; a zero byte ends the text
         JSR  CHROUT
         INX
         BNE  LOOP          ; at most 255 characters
DONE     RTS

MESSAGE  DC   C'HELLO, WORLD!'
         DC   H'0D00'       ; carriage return, then the end mark
