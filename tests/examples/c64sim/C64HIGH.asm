; C64HIGH.asm - the high part of the test bed (see C64LOW.asm): the
; KERNAL routines CHRIN ($FFCF) and CHROUT ($FFD2) of the Commodore 64,
; made of the simulator's file services.  CHROUT writes the character in
; A to standard output; CHRIN reads one character from standard input
; into A, and ends the run with exit status 0 at the end of the input.
; Both keep X and Y.

SP       GEQU $80           ; zero page: the simulator's parameter stack
PVREAD   GEQU $FFF6         ; simulator: read(file, buffer, count)
PVWRITE  GEQU $FFF7         ; simulator: write(file, buffer, count)
PVEXIT   GEQU $FFF9         ; simulator: end the run, exit status in A
STDIN    GEQU 0
STDOUT   GEQU 1

STUBS    ORG  $FE00
DOCHROUT STA  CHRBUF
         PHA
         TXA
         PHA
         TYA
         PHA
         LDA  #<OUTARGS
         STA  SP
         LDA  #>OUTARGS
         STA  SP+1
         LDA  #1            ; one character
         LDX  #0
         JSR  PVWRITE
         PLA
         TAY
         PLA
         TAX
         PLA
         RTS

DOCHRIN  TXA
         PHA
         TYA
         PHA
         LDA  #<INARGS
         STA  SP
         LDA  #>INARGS
         STA  SP+1
         LDA  #1            ; one character
         LDX  #0
         JSR  PVREAD
         CPX  #0
         BNE  INPUTEND      ; -1: an error
         CMP  #1
         BNE  INPUTEND      ; 0: the end of the input
         PLA
         TAY
         PLA
         TAX
         LDA  CHRBUF
         RTS
INPUTEND LDA  #0
         JMP  PVEXIT

CHRBUF   DC   H'00'
OUTARGS  DC   A'CHRBUF'     ; the buffer, taken first
         DC   A'STDOUT'     ; then the file
INARGS   DC   A'CHRBUF'
         DC   A'STDIN'

CHRIN    ORG  $FFCF
         JMP  DOCHRIN
CHROUT   ORG  $FFD2
         JMP  DOCHROUT
