; alu.asm - the arithmetic, logic, compare, bit, shift, rotate, increment
; and decrement instructions in all their addressing modes, with the
; flags each sets. Every mode reads the same operand M = $C3: at $20 and
; $0300, reached with X = Y = 2 and the pointers at $30 and $32.
ALU      ORG $0400
CLOCK    GEQU $FFF0
T0       GEQU $E5
ZPA      GEQU $20
ZPAM2    GEQU $1E
PTRX     GEQU $2E      ; (PTRX,X) with X = 2: the pointer at $30
PTR      GEQU $30
PTRY     GEQU $32      ; (PTRY),Y with Y = 2: $02FE + 2
         LDX #$FF
         TXS
         CLD
         LDA #$C3
         STA ZPA
         STA $0300
         LDA #$00
         STA PTR
         LDA #$03
         STA PTR+1
         LDA #$FE
         STA PTRY
         LDA #$02
         STA PTRY+1
         LDX #2
         LDY #2
; ADC: $3C + $C3 = $FF, N; no carry, no overflow (the signs differ)
         CLC
         LDA #$3C
         ADC #$C3
         JSR EXPECT
         DC H'FF80'
         CLC
         LDA #$3C
         ADC ZPA
         JSR EXPECT
         DC H'FF80'
         CLC
         LDA #$3C
         ADC ZPAM2,X
         JSR EXPECT
         DC H'FF80'
         CLC
         LDA #$3C
         ADC $0300
         JSR EXPECT
         DC H'FF80'
         CLC
         LDA #$3C
         ADC $02FE,X
         JSR EXPECT
         DC H'FF80'
         CLC
         LDA #$3C
         ADC $02FE,Y
         JSR EXPECT
         DC H'FF80'
         CLC
         LDA #$3C
         ADC (PTRX,X)
         JSR EXPECT
         DC H'FF80'
         CLC
         LDA #$3C
         ADC (PTRY),Y
         JSR EXPECT
         DC H'FF80'
; SBC: $50 - $C3 = $8D, N and V (a positive minus a negative gave a negative), a borrow (C clear)
         SEC
         LDA #$50
         SBC #$C3
         JSR EXPECT
         DC H'8DC0'
         SEC
         LDA #$50
         SBC ZPA
         JSR EXPECT
         DC H'8DC0'
         SEC
         LDA #$50
         SBC ZPAM2,X
         JSR EXPECT
         DC H'8DC0'
         SEC
         LDA #$50
         SBC $0300
         JSR EXPECT
         DC H'8DC0'
         SEC
         LDA #$50
         SBC $02FE,X
         JSR EXPECT
         DC H'8DC0'
         SEC
         LDA #$50
         SBC $02FE,Y
         JSR EXPECT
         DC H'8DC0'
         SEC
         LDA #$50
         SBC (PTRX,X)
         JSR EXPECT
         DC H'8DC0'
         SEC
         LDA #$50
         SBC (PTRY),Y
         JSR EXPECT
         DC H'8DC0'
; AND: $F0 & $C3 = $C0, N; C and V kept (clear)
         CLV
         LDA #$F0
         AND #$C3
         JSR EXPECT
         DC H'C080'
         CLV
         LDA #$F0
         AND ZPA
         JSR EXPECT
         DC H'C080'
         CLV
         LDA #$F0
         AND ZPAM2,X
         JSR EXPECT
         DC H'C080'
         CLV
         LDA #$F0
         AND $0300
         JSR EXPECT
         DC H'C080'
         CLV
         LDA #$F0
         AND $02FE,X
         JSR EXPECT
         DC H'C080'
         CLV
         LDA #$F0
         AND $02FE,Y
         JSR EXPECT
         DC H'C080'
         CLV
         LDA #$F0
         AND (PTRX,X)
         JSR EXPECT
         DC H'C080'
         CLV
         LDA #$F0
         AND (PTRY),Y
         JSR EXPECT
         DC H'C080'
; ORA: $0C | $C3 = $CF, N
         CLV
         LDA #$0C
         ORA #$C3
         JSR EXPECT
         DC H'CF80'
         CLV
         LDA #$0C
         ORA ZPA
         JSR EXPECT
         DC H'CF80'
         CLV
         LDA #$0C
         ORA ZPAM2,X
         JSR EXPECT
         DC H'CF80'
         CLV
         LDA #$0C
         ORA $0300
         JSR EXPECT
         DC H'CF80'
         CLV
         LDA #$0C
         ORA $02FE,X
         JSR EXPECT
         DC H'CF80'
         CLV
         LDA #$0C
         ORA $02FE,Y
         JSR EXPECT
         DC H'CF80'
         CLV
         LDA #$0C
         ORA (PTRX,X)
         JSR EXPECT
         DC H'CF80'
         CLV
         LDA #$0C
         ORA (PTRY),Y
         JSR EXPECT
         DC H'CF80'
; EOR: $C3 ^ $C3 = 0, Z
         CLV
         LDA #$C3
         EOR #$C3
         JSR EXPECT
         DC H'0002'
         CLV
         LDA #$C3
         EOR ZPA
         JSR EXPECT
         DC H'0002'
         CLV
         LDA #$C3
         EOR ZPAM2,X
         JSR EXPECT
         DC H'0002'
         CLV
         LDA #$C3
         EOR $0300
         JSR EXPECT
         DC H'0002'
         CLV
         LDA #$C3
         EOR $02FE,X
         JSR EXPECT
         DC H'0002'
         CLV
         LDA #$C3
         EOR $02FE,Y
         JSR EXPECT
         DC H'0002'
         CLV
         LDA #$C3
         EOR (PTRX,X)
         JSR EXPECT
         DC H'0002'
         CLV
         LDA #$C3
         EOR (PTRY),Y
         JSR EXPECT
         DC H'0002'
; CMP: $C3 against $C3: Z and C, A kept
         CLC
         LDA #$C3
         CMP #$C3
         JSR EXPECT
         DC H'C303'
         CLC
         LDA #$C3
         CMP ZPA
         JSR EXPECT
         DC H'C303'
         CLC
         LDA #$C3
         CMP ZPAM2,X
         JSR EXPECT
         DC H'C303'
         CLC
         LDA #$C3
         CMP $0300
         JSR EXPECT
         DC H'C303'
         CLC
         LDA #$C3
         CMP $02FE,X
         JSR EXPECT
         DC H'C303'
         CLC
         LDA #$C3
         CMP $02FE,Y
         JSR EXPECT
         DC H'C303'
         CLC
         LDA #$C3
         CMP (PTRX,X)
         JSR EXPECT
         DC H'C303'
         CLC
         LDA #$C3
         CMP (PTRY),Y
         JSR EXPECT
         DC H'C303'
; binary ADC and SBC: carries in and out, overflow both ways
         SEC
         LDA #$FF
         ADC #$00
         JSR EXPECT
         DC H'0003'
         CLC
         LDA #$80
         ADC #$80
         JSR EXPECT
         DC H'0043'
         CLC
         LDA #$7F
         ADC #$01
         JSR EXPECT
         DC H'80C0'
         SEC
         LDA #$80
         SBC #$01
         JSR EXPECT
         DC H'7F41'
         CLC
         LDA #$00
         SBC #$00
         JSR EXPECT
         DC H'FF80'
         SEC
         LDA #$05
         SBC #$03
         JSR EXPECT
         DC H'0201'
; CPX and CPY: immediate, zero page, absolute; $C4 against $C3 sets C only,
; $C2 against it N and no C, $C3 Z and C
         LDX #$C4
         CPX #$C3
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDX #$C2
         CPX #$C3
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'80'
         LDX #$C3
         CPX #$C3
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'03'
         LDX #$C4
         CPX ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDX #$C2
         CPX ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'80'
         LDX #$C3
         CPX ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'03'
         LDX #$C4
         CPX $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDX #$C2
         CPX $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'80'
         LDX #$C3
         CPX $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'03'
         LDX #2
         LDY #$C4
         CPY #$C3
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDY #$C2
         CPY #$C3
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'80'
         LDY #$C3
         CPY #$C3
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'03'
         LDY #$C4
         CPY ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDY #$C2
         CPY ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'80'
         LDY #$C3
         CPY ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'03'
         LDY #$C4
         CPY $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDY #$C2
         CPY $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'80'
         LDY #$C3
         CPY $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'03'
         LDY #2
; CMP sets N from the difference's bit 7: $40 against $C3 gives $7D
         LDA #$40
         CMP ZPA
         JSR EXPECT
         DC H'4000'
; BIT: N and V from the operand, Z from A & M; A kept
         CLC
         LDA #$3C
         BIT ZPA
         JSR EXPECT
         DC H'3CC2'
         LDA #$43
         BIT ZPA
         JSR EXPECT
         DC H'43C0'
         CLC
         LDA #$3C
         BIT $0300
         JSR EXPECT
         DC H'3CC2'
         LDA #$43
         BIT $0300
         JSR EXPECT
         DC H'43C0'
         LDA #$01
         STA $0301
         LDA #$01
         BIT $0301
         JSR EXPECT
         DC H'0100'
; the shifts, rotations, increments and decrements of M, in the
; accumulator and in memory; each memory form puts M back first
; ASL with the carry clear: $C3 becomes $86
         CLC
         LDA #$C3
         ASL A
         JSR EXPECT
         DC H'8681'
         CLC
         LDA #$C3
         ASL
         JSR EXPECT
         DC H'8681'
         LDA #$C3
         STA ZPA
         CLC
         ASL ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'86'
         LDA #$C3
         STA ZPA
         CLC
         ASL ZPAM2,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'86'
         LDA #$C3
         STA $0300
         CLC
         ASL $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA $0300
         JSR EXPECTA
         DC H'86'
         LDA #$C3
         STA $0300
         CLC
         ASL $02FE,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA $0300
         JSR EXPECTA
         DC H'86'
; LSR with the carry set: $C3 becomes $61
         SEC
         LDA #$C3
         LSR A
         JSR EXPECT
         DC H'6101'
         SEC
         LDA #$C3
         LSR
         JSR EXPECT
         DC H'6101'
         LDA #$C3
         STA ZPA
         SEC
         LSR ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDA ZPA
         JSR EXPECTA
         DC H'61'
         LDA #$C3
         STA ZPA
         SEC
         LSR ZPAM2,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDA ZPA
         JSR EXPECTA
         DC H'61'
         LDA #$C3
         STA $0300
         SEC
         LSR $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDA $0300
         JSR EXPECTA
         DC H'61'
         LDA #$C3
         STA $0300
         SEC
         LSR $02FE,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDA $0300
         JSR EXPECTA
         DC H'61'
; ROL with the carry clear: $C3 becomes $86
         CLC
         LDA #$C3
         ROL A
         JSR EXPECT
         DC H'8681'
         CLC
         LDA #$C3
         ROL
         JSR EXPECT
         DC H'8681'
         LDA #$C3
         STA ZPA
         CLC
         ROL ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'86'
         LDA #$C3
         STA ZPA
         CLC
         ROL ZPAM2,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'86'
         LDA #$C3
         STA $0300
         CLC
         ROL $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA $0300
         JSR EXPECTA
         DC H'86'
         LDA #$C3
         STA $0300
         CLC
         ROL $02FE,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA $0300
         JSR EXPECTA
         DC H'86'
; ROL with the carry set: $C3 becomes $87
         SEC
         LDA #$C3
         ROL A
         JSR EXPECT
         DC H'8781'
         SEC
         LDA #$C3
         ROL
         JSR EXPECT
         DC H'8781'
         LDA #$C3
         STA ZPA
         SEC
         ROL ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'87'
         LDA #$C3
         STA ZPA
         SEC
         ROL ZPAM2,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'87'
         LDA #$C3
         STA $0300
         SEC
         ROL $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA $0300
         JSR EXPECTA
         DC H'87'
         LDA #$C3
         STA $0300
         SEC
         ROL $02FE,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA $0300
         JSR EXPECTA
         DC H'87'
; ROR with the carry set: $C3 becomes $E1
         SEC
         LDA #$C3
         ROR A
         JSR EXPECT
         DC H'E181'
         SEC
         LDA #$C3
         ROR
         JSR EXPECT
         DC H'E181'
         LDA #$C3
         STA ZPA
         SEC
         ROR ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'E1'
         LDA #$C3
         STA ZPA
         SEC
         ROR ZPAM2,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'E1'
         LDA #$C3
         STA $0300
         SEC
         ROR $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA $0300
         JSR EXPECTA
         DC H'E1'
         LDA #$C3
         STA $0300
         SEC
         ROR $02FE,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA $0300
         JSR EXPECTA
         DC H'E1'
; ROR with the carry clear: $C3 becomes $61
         CLC
         LDA #$C3
         ROR A
         JSR EXPECT
         DC H'6101'
         CLC
         LDA #$C3
         ROR
         JSR EXPECT
         DC H'6101'
         LDA #$C3
         STA ZPA
         CLC
         ROR ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDA ZPA
         JSR EXPECTA
         DC H'61'
         LDA #$C3
         STA ZPA
         CLC
         ROR ZPAM2,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDA ZPA
         JSR EXPECTA
         DC H'61'
         LDA #$C3
         STA $0300
         CLC
         ROR $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDA $0300
         JSR EXPECTA
         DC H'61'
         LDA #$C3
         STA $0300
         CLC
         ROR $02FE,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'01'
         LDA $0300
         JSR EXPECTA
         DC H'61'
; INC with the carry clear: $C3 becomes $C4
         LDA #$C3
         STA ZPA
         CLC
         INC ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'80'
         LDA ZPA
         JSR EXPECTA
         DC H'C4'
         LDA #$C3
         STA ZPA
         CLC
         INC ZPAM2,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'80'
         LDA ZPA
         JSR EXPECTA
         DC H'C4'
         LDA #$C3
         STA $0300
         CLC
         INC $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'80'
         LDA $0300
         JSR EXPECTA
         DC H'C4'
         LDA #$C3
         STA $0300
         CLC
         INC $02FE,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'80'
         LDA $0300
         JSR EXPECTA
         DC H'C4'
; DEC with the carry set: $C3 becomes $C2
         LDA #$C3
         STA ZPA
         SEC
         DEC ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'C2'
         LDA #$C3
         STA ZPA
         SEC
         DEC ZPAM2,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'C2'
         LDA #$C3
         STA $0300
         SEC
         DEC $0300
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA $0300
         JSR EXPECTA
         DC H'C2'
         LDA #$C3
         STA $0300
         SEC
         DEC $02FE,X
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA $0300
         JSR EXPECTA
         DC H'C2'
; two ROL $02FE,X in a row, each three bytes long, with the carry set:
; $C3 becomes $87, then $0F; the bytes beside $0300 stay
         LDA #$00
         STA $0301
         STA $02FF
         LDA #$C3
         STA $0300
         SEC
         ROL $02FE,X
         ROL $02FE,X
         LDA $0300
         JSR EXPECTA
         DC H'0F'
         LDA $0301
         JSR EXPECTA
         DC H'00'
         LDA $02FF
         JSR EXPECTA
         DC H'00'
; increments and decrements wrap and set N and Z, keeping C
         LDA #$FF
         STA ZPA
         CLC
         INC ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'02'
         LDA ZPA
         JSR EXPECTA
         DC H'00'
         SEC
         DEC ZPA
         PHP
         PLA
         AND #$C3
         JSR EXPECTA
         DC H'81'
         LDA ZPA
         JSR EXPECTA
         DC H'FF'
; decimal mode: the sum and the carry (all inputs are held to a model
; of the adder apart from these programs)
         SED
         CLC
         LDA #$58
         ADC #$46
         PHP
         JSR EXPECTA
         DC H'04'
         PLA
         AND #$01
         JSR EXPECTA
         DC H'01'
         SEC
         LDA #$58
         ADC #$46
         PHP
         JSR EXPECTA
         DC H'05'
         PLA
         AND #$01
         JSR EXPECTA
         DC H'01'
         CLC
         LDA #$12
         ADC #$34
         PHP
         JSR EXPECTA
         DC H'46'
         PLA
         AND #$01
         JSR EXPECTA
         DC H'00'
         CLC
         LDA #$99
         ADC #$01
         PHP
         JSR EXPECTA
         DC H'00'
         PLA
         AND #$01
         JSR EXPECTA
         DC H'01'
         SEC
         LDA #$46
         SBC #$12
         PHP
         JSR EXPECTA
         DC H'34'
         PLA
         AND #$01
         JSR EXPECTA
         DC H'01'
         SEC
         LDA #$12
         SBC #$21
         PHP
         JSR EXPECTA
         DC H'91'
         PLA
         AND #$01
         JSR EXPECTA
         DC H'00'
         CLC
         LDA #$40
         SBC #$13
         PHP
         JSR EXPECTA
         DC H'26'
         PLA
         AND #$01
         JSR EXPECTA
         DC H'01'
         SEC
         LDA #$00
         SBC #$01
         PHP
         JSR EXPECTA
         DC H'99'
         PLA
         AND #$01
         JSR EXPECTA
         DC H'00'
         CLD
SUCCESS  JMP SUCCESS
         APPEND CHECKS.ASM
