; MULTI.asm - print a table of squares; the main file of three.
;
; The program is split over three source files, chained with APPEND:
;     MULTI.asm   global definitions and the main loop
;     MATH.ASM    SQUARE and MUL8, an 8-bit by 8-bit multiplication
;     PRINT.ASM   PRSTR (print a text) and PRBYTE (print a byte in hex)
; Each file has its own local labels (LOOP and SKIP appear in
; more than one file and never clash).  The routines are global
; symbols, defined with ENTRY, so that every file can call them; a
; call to a routine of a later file is patched by the link step.
;
; Assemble, in this folder with optable.dat beside the sources:
;     chain65 MULTI
; This writes MULTI.obj (123 bytes for $C000) and MULTI.lst, which ends
; each file's listing with its local symbol table and the whole run
; with the global one.  On a Commodore 64: load the image at $C000 and
; SYS 49152; it prints SQUARES and the lines 01=0001 to 10=0100,
; the numbers 1 to 16 and their squares in hexadecimal.

; Global definitions, visible in every file that follows.
CHROUT   GEQU $FFD2         ; KERNAL: print the character in A
NUM      GEQU $02           ; zero page: the number being squared
RESULT   GEQU $FB           ; zero page: $FB low and $FC high byte

MULTI    ORG  $C000
MAIN     START
         LDA  #<HEADING     ; the text comes later in this file:
         LDY  #>HEADING     ; both bytes are patched at its end
         JSR  PRSTR         ; in PRINT.ASM: patched by the link step
         LDA  #1
         STA  NUM
LOOP     LDA  NUM
         JSR  SQUARE        ; in MATH.ASM: RESULT := A * A
         LDA  NUM
         JSR  PRBYTE
         LDA  #'='
         JSR  CHROUT
         LDA  RESULT+1
         JSR  PRBYTE
         LDA  RESULT
         JSR  PRBYTE
         LDA  #13           ; carriage return
         JSR  CHROUT
         INC  NUM
         LDA  NUM
         CMP  #17
         BNE  LOOP          ; 1 to 16
         RTS

HEADING  DC   C'SQUARES'
         DC   H'0D00'

         APPEND MATH.ASM
