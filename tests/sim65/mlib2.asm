; Third file of multi.asm: the globals that the first two call forward.
CLEAR    START
         LDA #0
         STA SUM
         RTS
HALVE    ENTRY
         LSR SUM
         RTS
COUNT    GEQU 4
FINISH   START
         LDX #0
LOOP     LDA TABLE,X ; a global of multi.asm
         CMP WANT,X
         BNE WRONG
         INX
         CPX #2
         BNE LOOP
         LDA SUM ; (3 + 5 + 7 + 15) * 4 / 2 = 60
         CLC
         ADC #BONUS ; mlib1
         ADC NUMBERS ; this file's NUMBERS
         JMP EXIT
WRONG    LDA #1
         JMP EXIT
WANT     DC I1'<FINISH'
         DC I1'>FINISH'
NUMBERS  DC H'08'
         END
