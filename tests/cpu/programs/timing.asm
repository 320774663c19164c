; timing.asm - the cycle count of each kind of instruction in each mode,
; with the extra cycle of an indexed read across a page and those of a
; taken branch. CLOCK, a device of the test, reads as the low byte of
; the cycle count; CYCLES compares two readings around one instruction.
TIMING   ORG $0400
CLOCK    GEQU $FFF0
T0       GEQU $E5
ZPA      GEQU $20
PTR      GEQU $30      ; -> $02FF: (PTR),Y with Y = 1 crosses a page
PTR2     GEQU $32      ; -> $0300: (PTR2),Y with Y = 1 does not
VECTOR   GEQU $0310
         LDX #$FF
         TXS
         CLD
         LDA #$FF
         STA PTR
         LDA #$02
         STA PTR+1
         LDA #$00
         STA PTR2
         LDA #$03
         STA PTR2+1
         LDX #1
         LDY #1
; reads: 2 immediate, 3 zero page, 4 zero page indexed and absolute, 4
; absolute indexed (5 across a page), 6 (zero page,X), 5 (zero page),Y (6
; across a page)
         LDA CLOCK
         STA T0
         LDA #1
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDA CLOCK
         STA T0
         LDA ZPA
         LDA CLOCK
         JSR CYCLES
         DC H'03'
         LDA CLOCK
         STA T0
         LDA ZPA,X
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         LDA $0300
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         LDA $0300,X
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         LDA $02FF,X
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         LDA $0300,Y
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         LDA $02FF,Y
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         LDA (ZPA,X)
         LDA CLOCK
         JSR CYCLES
         DC H'06'
         LDA CLOCK
         STA T0
         LDA (PTR2),Y
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         LDA (PTR),Y
         LDA CLOCK
         JSR CYCLES
         DC H'06'
         LDA CLOCK
         STA T0
         LDX ZPA,Y
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDX #1
         LDY #1
         LDA CLOCK
         STA T0
         LDX $0300,Y
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDX #1
         LDY #1
         LDA CLOCK
         STA T0
         LDX $02FF,Y
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDX #1
         LDY #1
         LDA CLOCK
         STA T0
         LDY $0300,X
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDX #1
         LDY #1
         LDA CLOCK
         STA T0
         LDY $02FF,X
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDX #1
         LDY #1
         LDA CLOCK
         STA T0
         ADC $02FF,X
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         SBC $02FF,Y
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         AND (PTR),Y
         LDA CLOCK
         JSR CYCLES
         DC H'06'
         LDA CLOCK
         STA T0
         ORA $0300,X
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         EOR (PTR),Y
         LDA CLOCK
         JSR CYCLES
         DC H'06'
         LDA CLOCK
         STA T0
         CMP $02FF,Y
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         CPX ZPA
         LDA CLOCK
         JSR CYCLES
         DC H'03'
         LDA CLOCK
         STA T0
         CPY $0300
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         BIT ZPA
         LDA CLOCK
         JSR CYCLES
         DC H'03'
         LDA CLOCK
         STA T0
         BIT $0300
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDX #1
         LDY #1
; writes: no extra cycle across a page, but the indexed forms always take
; the cycle a read takes only across one
         LDA CLOCK
         STA T0
         STA ZPA
         LDA CLOCK
         JSR CYCLES
         DC H'03'
         LDA CLOCK
         STA T0
         STA ZPA,X
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         STA $0300
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         STA $0300,X
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         STA $02FF,X
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         STA $0300,Y
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         STA $02FF,Y
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         STA (ZPA,X)
         LDA CLOCK
         JSR CYCLES
         DC H'06'
         LDA CLOCK
         STA T0
         STA (PTR2),Y
         LDA CLOCK
         JSR CYCLES
         DC H'06'
         LDA CLOCK
         STA T0
         STA (PTR),Y
         LDA CLOCK
         JSR CYCLES
         DC H'06'
         LDA CLOCK
         STA T0
         STX ZPA,Y
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         STY ZPA,X
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         STX $0300
         LDA CLOCK
         JSR CYCLES
         DC H'04'
; read-modify-write: 2 accumulator, 5 zero page, 6 zero page,X and
; absolute, 7 absolute,X across a page or not
         LDA CLOCK
         STA T0
         ASL A
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDA CLOCK
         STA T0
         ROL
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDA CLOCK
         STA T0
         ASL ZPA
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         ROL ZPA,X
         LDA CLOCK
         JSR CYCLES
         DC H'06'
         LDA CLOCK
         STA T0
         LSR $0300
         LDA CLOCK
         JSR CYCLES
         DC H'06'
         LDA CLOCK
         STA T0
         ROR $0300,X
         LDA CLOCK
         JSR CYCLES
         DC H'07'
         LDA CLOCK
         STA T0
         ROR $02FF,X
         LDA CLOCK
         JSR CYCLES
         DC H'07'
         LDA CLOCK
         STA T0
         INC $02FF,X
         LDA CLOCK
         JSR CYCLES
         DC H'07'
         LDA CLOCK
         STA T0
         DEC ZPA
         LDA CLOCK
         JSR CYCLES
         DC H'05'
         LDA CLOCK
         STA T0
         INC ZPA,X
         LDA CLOCK
         JSR CYCLES
         DC H'06'
; implied: 2; the stack: 3 a push, 4 a pull
         LDA CLOCK
         STA T0
         INX
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDA CLOCK
         STA T0
         DEY
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDA CLOCK
         STA T0
         TAX
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDX #1
         LDX #$FF
         LDA CLOCK
         STA T0
         TXS
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDX #1
         LDA CLOCK
         STA T0
         TSX
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDA CLOCK
         STA T0
         NOP
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDA CLOCK
         STA T0
         CLC
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDA CLOCK
         STA T0
         SED
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDA CLOCK
         STA T0
         CLD
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         LDA CLOCK
         STA T0
         PHA
         LDA CLOCK
         JSR CYCLES
         DC H'03'
         LDA CLOCK
         STA T0
         PLA
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDA CLOCK
         STA T0
         PHP
         LDA CLOCK
         JSR CYCLES
         DC H'03'
         LDA CLOCK
         STA T0
         PLP
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         LDX #1
; JMP: 3 absolute, 5 indirect
         LDA #<JMPIND
         STA VECTOR
         LDA #>JMPIND
         STA VECTOR+1
         LDA CLOCK
         STA T0
         JMP JMPABS
JMPBAD   JMP JMPABS
JMPABS   LDA CLOCK
         JSR CYCLES
         DC H'03'
         LDA CLOCK
         STA T0
         JMP (VECTOR)
JMPBAD2  JMP JMPBAD2
JMPIND   LDA CLOCK
         JSR CYCLES
         DC H'05'
; JSR and RTS: 6 each
         LDA CLOCK
         STA T0
         JSR RETURN
         LDA CLOCK
         JSR CYCLES
         DC H'0C'
; BRK and RTI: 7 and 6
         LDA #<RETURNI
         STA $FFFE
         LDA #>RETURNI
         STA $FFFF
         LDA CLOCK
         STA T0
         BRK
         DC H'EA'
         LDA CLOCK
         JSR CYCLES
         DC H'0D'
; branches: 2 not taken, 3 taken
         SEC
         LDA CLOCK
         STA T0
         BCC BRBAD
         LDA CLOCK
         JSR CYCLES
         DC H'02'
         CLC
         LDA CLOCK
         STA T0
         BCC TAKEN
BRBAD    JMP BRBAD
TAKEN    LDA CLOCK
         JSR CYCLES
         DC H'03'
         JMP PAGEF
RETURN   RTS
RETURNI  RTI
; a branch taken across a page: 4, forwards and backwards
PAGEF    ORG $0CF6
         CLC
         LDA CLOCK
         STA T0
         BCC PAGEF2      ; from $0CFC, the next address $0CFE
         DC H'EAEA'
PAGEF2   LDA CLOCK
         JSR CYCLES
         DC H'04'
         JMP BACKGO
BACKT    ORG $0DF0
         LDA CLOCK
         JSR CYCLES
         DC H'04'
         JMP FINISH
BACKGO   ORG $0E00
         CLC
         LDA CLOCK
         STA T0
         BCC BACKT       ; from $0E06, the next address $0E08
BACKBAD  JMP BACKBAD
FINISH   LDA #0
SUCCESS  JMP SUCCESS
         APPEND CHECKS.ASM
