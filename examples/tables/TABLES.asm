; TABLES.asm - a one-key command loop driven by data tables.
;
; The program reads a key through the Commodore 64 KERNAL and looks it
; up in a table of command letters; a matching letter selects a handler
; from a table of addresses, which is called through an indirect JMP.
; It shows every kind of DC item:
;     C   text, one byte per character, in the case written
;     H   bytes written as pairs of hexadecimal digits
;     A   16-bit addresses, low byte first, also of labels defined later
;     I1  single bytes from symbols: a low (<) or high (>) byte, or a
;         value with one operator (VMAJOR+48 is the digit of VMAJOR)
; and an ORG that skips ahead: the zero bytes of the gap are part of
; the object file.
;
; Assemble, in this folder with optable.dat beside the source:
;     chain65 TABLES
; This writes TABLES.obj (264 bytes for $C000) and TABLES.lst.  The
; listing ends with the symbol tables: the local labels of this file
; and the global symbols (those defined with GEQU, ORG and START).
; On a Commodore 64: load the image at $C000 and SYS 49152, then press
; H (help), V (version), G (draw a glyph into character RAM) or Q (quit).

         TITLE Command tables

CHRIN    GEQU $FFCF         ; KERNAL: wait for a key, its code in A
CHROUT   GEQU $FFD2         ; KERNAL: print the character in A
CHARRAM  GEQU $3000         ; where G copies its glyph to
VECTOR   GEQU $FB           ; zero page: $FB and $FC, the jump vector
PTR      GEQU $FD           ; zero page: $FD and $FE, the text pointer
NCMDS    GEQU 4             ; the number of commands
VMAJOR   GEQU 1             ; version 1.2
VMINOR   GEQU 2

TABLES   ORG  $C000
MAIN     START
LOOP     JSR  CHRIN
         LDX  #NCMDS-1      ; search the letters from the last one
SEARCH   CMP  LETTERS,X
         BEQ  FOUND
         DEX
         BPL  SEARCH
         BMI  LOOP          ; no command: wait for the next key
FOUND    TXA
         ASL  A             ; two bytes per handler address
         TAX
         LDA  HANDLERS,X
         STA  VECTOR
         LDA  HANDLERS+1,X
         STA  VECTOR+1
         JSR  CALL          ; the handler returns here
         JMP  LOOP          ; (Q returns from MAIN instead)
CALL     JMP  (VECTOR)

; The handlers.  X selects a text from the tables MSGLO and MSGHI.
DOHELP   LDX  #0
         BEQ  SHOW          ; always
DOVER    LDX  #1
SHOW     LDA  MSGLO,X
         STA  PTR
         LDA  MSGHI,X
         STA  PTR+1
         LDY  #0
NEXTCHR  LDA  (PTR),Y
         BEQ  SHOWN
         JSR  CHROUT
         INY
         BNE  NEXTCHR
SHOWN    RTS

DOGLYPH  LDX  #7
COPY     LDA  GLYPH,X
         STA  CHARRAM,X
         DEX
         BPL  COPY
         RTS

QUIT     PLA                ; drop the return address of JSR CALL,
         PLA                ; so that RTS leaves MAIN
         RTS

; The texts.
HELPTXT  DC   C'KEYS: H HELP, V VERSION, G GLYPH, Q QUIT'
         DC   H'0D00'
VERTXT   DC   C'COMMAND TABLES V'
         DC   I1'VMAJOR+48'
         DC   C'.'
         DC   I1'VMINOR+48'
         DC   H'0d00'       ; lower-case hex digits are accepted

; The tables.  The letters and the handlers are in the same order.
LETTERS  DC   C'HVGQ'
HANDLERS DC   A'DOHELP'
         DC   A'DOVER'
         DC   A'DOGLYPH'
         DC   A'QUIT'
MSGLO    DC   I1'<HELPTXT'  ; split address tables: low bytes ...
         DC   I1'<VERTXT'
MSGHI    DC   I1'>HELPTXT'  ; ... and high bytes
         DC   I1'>VERTXT'
         DC   A'GLYPH'      ; GLYPH lies beyond the gap below

; The glyph starts a new page; the bytes up to it are zero.
FONT     ORG  $C100
GLYPH    DC   H'183C66667E666600'
         END
