; A small byte-code interpreter. Each operation is a subroutine whose
; address comes from a table of DC A items; NEXT stores it in VECTOR and
; calls it through JMP (VECTOR). A routine is first entered through the
; RTS trick (its address minus one pushed). Exits with the accumulator of
; the interpreted program.
; exit status: 89
INTERP   ORG $0800
EXIT     GEQU $FFF9
ACC      GEQU $30
CALLS    GEQU $31

         LDX #$FF
         TXS
         LDA #0
         STA CALLS
         LDA RTSADDR+1
         PHA
         LDA RTSADDR
         PHA
         RTS
BACKHERE LDA CALLS
         CMP #$55
         BNE BADRTS
         LDA #0
         STA CALLS
         LDY #0
NEXT     LDA CODE,Y
         INY
         ASL A
         TAX
         LDA OPTAB,X
         STA VECTOR
         LDA OPTAB+1,X
         STA VECTOR+1
         JSR CALL
         INC CALLS
         JMP NEXT
CALL     JMP (VECTOR)
VECTOR   DC H'0000'
BADRTS   LDA #1
         JMP EXIT

OPTAB    DC A'OPLOAD'
         DC A'OPADD'
         DC A'OPSUB'
         DC A'OPSHL'
         DC A'OPXOR'
         DC A'OPHALT'
         DC A'OPCALLS'
RTSADDR  DC A'VIARTS-1'

VIARTS   LDA #$55
         STA CALLS
         JMP BACKHERE
; operand byte -> ACC
OPLOAD   LDA CODE,Y
         INY
         STA ACC
         RTS
; ACC + operand byte
OPADD    LDA CODE,Y
         INY
         CLC
         ADC ACC
         STA ACC
         RTS
; ACC - operand byte, as ACC + (0 - operand)
OPSUB    LDA CODE,Y
         INY
         JSR NEGATE
         CLC
         ADC ACC
         STA ACC
         RTS
NEGATE   EOR #$FF
         CLC
         ADC #1
         RTS
OPSHL    ASL ACC
         RTS
OPXOR    LDA CODE,Y
         INY
         EOR ACC
         STA ACC
         RTS
; ACC + the number of operations completed so far
OPCALLS  LDA CALLS
         CLC
         ADC ACC
         STA ACC
         RTS
; leave the interpreter: drop the return address of JSR CALL
OPHALT   PLA
         PLA
         LDA ACC
         JMP EXIT

CODE     DC H'0007' ; load 7     -> 7
         DC H'03'   ; shift      -> 14
         DC H'011E' ; add 30     -> 44
         DC H'0204' ; sub 4      -> 40
         DC H'040F' ; xor $0F    -> 39
         DC H'06'   ; add calls  -> 44
         DC H'03'   ; shift      -> 88
         DC H'02FF' ; sub 255    -> 89
         DC H'05'   ; halt
         END
