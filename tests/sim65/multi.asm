; One program in three files chained by APPEND: multi.asm, mlib1.asm and
; mlib2.asm. Every file has local labels LOOP and NUMBERS of its own; the
; globals (ORG, START, ENTRY, GEQU) link across the files, backward and
; forward. Exits with 1 when the word placed by DC A'FINISH' is wrong.
; exit status: 75
MULTI    ORG $0800
EXIT     GEQU $FFF9
SUM      GEQU $50
         LDX #$FF
         TXS
         JSR CLEAR ; mlib2
         LDX #0
LOOP     LDA NUMBERS,X
         JSR ADDSUM ; mlib1
         INX
         CPX #COUNT ; a constant of mlib2
         BNE LOOP
         JSR QUAD ; mlib1
         JMP FINISH ; mlib2
NUMBERS  DC H'0305070F'
TABLE    ENTRY
         DC A'FINISH'
         append mlib1.asm
         NOP ; never read: APPEND ends this file
