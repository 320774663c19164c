; checks.asm - the checks that the self-checking programs call; each of
; them APPENDs this file last.
;   JSR EXPECT   then DC H'aapp': A must be aa, and the flags N V Z C of P
;                those of pp (the other flags are not compared)
;   JSR EXPECTA  then DC H'aa': A must be aa
;   JSR CYCLES   then DC H'nn': A, the cycle clock read after the
;                instruction under test, must be nn + 7 above T0, the clock
;                read before it (the 7: STA T0 and the second LDA CLOCK)
; A mismatch stops at FAIL, a jump to itself, with RET holding the address
; of the last byte of the failed check's JSR. A, X, Y and P are kept.
GOTA     GEQU $E0
GOTP     GEQU $E1
GOTY     GEQU $E2
RET      GEQU $E3

EXPECT   START
         PHP
         STA GOTA
         PLA
         STA GOTP
         STY GOTY
         PLA
         STA RET
         PLA
         STA RET+1
         LDY #1
         LDA GOTA
         CMP (RET),Y
         BNE FAIL
         INY
         LDA GOTP
         EOR (RET),Y
         AND #$C3
         BNE FAIL
         LDA #3
         JMP RESUME

EXPECTA  START
         PHP
         STA GOTA
         PLA
         STA GOTP
         STY GOTY
         PLA
         STA RET
         PLA
         STA RET+1
         LDY #1
         LDA GOTA
         CMP (RET),Y
         BNE FAIL
         LDA #2
         JMP RESUME

FAIL     JMP FAIL

CYCLES   START
         PHP
         STA GOTA
         PLA
         STA GOTP
         STY GOTY
         PLA
         STA RET
         PLA
         STA RET+1
         CLD
         LDA GOTA
         SEC
         SBC T0
         SEC
         SBC #7
         LDY #1
         CMP (RET),Y
         BNE FAIL
         LDA #2
         JMP RESUME

; Returns past the check's bytes: RET + A, with the caller's registers.
RESUME   CLD
         CLC
         ADC RET
         STA RET
         BCC RESTORE
         INC RET+1
RESTORE  LDY GOTY
         LDA GOTP
         PHA
         LDA GOTA
         PLP
         JMP (RET)
