; Forward references: a jump, branches over code that must not run,
; subroutine calls, absolute, indexed and indirect operands, immediate
; bytes of later labels and constants, and DC A items naming later
; labels. A failed check exits with its number; success exits with SUM.
; exit status: 38
FORWARD  ORG $0800
EXIT     GEQU $FFF9
         JMP MAIN

TRAP     LDA CHECK ; reached only when a branch went wrong
         JMP EXIT

MAIN     LDX #$FF
         TXS
         LDA #1
         STA CHECK
; 1: add the LIMIT values that PTR points to: 1 + 2 + 3 + 4 + 5
         LDA #LIMIT
         STA COUNTER
         LDA #<VALUES
         STA PTR
         LDA #>VALUES
         STA PTR+1
         LDA #0
         STA SUM
         LDY #0
SUMLOOP  LDA (PTR),Y
         CLC
         ADC SUM
         STA SUM
         INY
         DEC COUNTER
         BNE SUMLOOP
         CMP #15
         BEQ OK1
         JMP TRAP
; 2: a forward branch over a block that must not run
OK1      INC CHECK
         BNE SKIP
         DC H'020202020202020202020202020202020202020202020202020202020202'
         DC H'020202020202020202020202020202020202020202020202020202020202'
         DC H'020202020202020202020202020202020202020202020202020202020202'
         DC H'0202020202020202020202020202020202020202020202020202020202'
         JMP TRAP
SKIP     INC CHECK
; 3: a subroutine defined later adds LATERVAL (10)
         JSR ADDLATER
         LDA SUM
         CMP #25
         BNE BAD
         INC CHECK
; 4: VALUES,X and VALUES+4 (later labels, indexed and with an operator)
         LDX #2
         LDA VALUES,X
         CLC
         ADC VALUES+4
         ADC SUM
         STA SUM
         CMP #33
         BNE BAD
         INC CHECK
; 5: through a pointer placed by DC A'VALUES+1' (2), and the high byte of
; a later label compared with the pointer's
         LDA PTRWORD
         STA PTR2
         LDA PTRWORD+1
         STA PTR2+1
         LDY #0
         LDA (PTR2),Y
         CLC
         ADC SUM
         STA SUM
         LDA #>VALUES
         CMP PTR+1
         BNE BAD
         LDA #<VALUES+1
         CMP PTR2
         BNE BAD
         INC CHECK
; 6: a jump through a vector placed by DC A'DONE' (later label)
         JMP (DONEVEC)
BAD      JMP TRAP

ADDLATER LDA LATERVAL
         CLC
         ADC SUM
         STA SUM
         RTS

DONE     LDA CHECK
         CMP #6
         BNE BAD
         LDA SUM ; 35 + LIMIT - 2 = 38
         CLC
         ADC #LIMIT-2
         JMP EXIT

PTRWORD  DC A'VALUES+1'
DONEVEC  DC A'DONE'
LATERVAL DC H'0A'
VALUES   DC H'0102030405'
LIMIT    GEQU 5
PTR      GEQU $40
PTR2     GEQU $42
COUNTER  GEQU $44
SUM      GEQU $45
CHECK    GEQU $46
         END
