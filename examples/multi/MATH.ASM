; MATH.ASM - multiplication routines; appended by MULTI.asm.
;
; SQUARE: RESULT := A * A.
; MUL8:   RESULT := A * X, a 16-bit product, low byte first.
; Both leave the high byte in A as well.

MCAND    GEQU $2A           ; zero page: the multiplicand
MPLIER   GEQU $52           ; zero page: the multiplier, shifted out

SQUARE   ENTRY
         TAX
MUL8     ENTRY
         STA  MCAND
         STX  MPLIER
         LDA  #0            ; A: the high byte of the sum
         LDX  #8            ; eight bits of the multiplier
LOOP     LSR  MPLIER        ; next multiplier bit into the carry
         BCC  SKIP
         CLC
         ADC  MCAND         ; add the multiplicand to the high byte
SKIP     ROR  A             ; shift the sum right by one bit:
         ROR  RESULT        ; its low bits collect in RESULT
         DEX
         BNE  LOOP
         STA  RESULT+1
         RTS

         APPEND PRINT.ASM
