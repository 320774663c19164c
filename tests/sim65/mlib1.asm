; Second file of multi.asm: SUM := SUM + A, and SUM := SUM * 4 / 2.
ADDSUM   START
         CLC
         ADC SUM
         STA SUM
         RTS
QUAD     START
         LDY #2
LOOP     ASL SUM
         DEY
         BNE LOOP
         JSR HALVE ; mlib2
         RTS
BONUS    GEQU 7
         APPEND MLIB2.ASM
