; modes.asm - loads, stores and transfers in every addressing mode, with
; the wraps of the zero page and of 16-bit addresses.
MODES    ORG $0400
CLOCK    GEQU $FFF0
T0       GEQU $E5
ZPA      GEQU $20
PTR      GEQU $30
ZPF0     GEQU $F0
ZPFF     GEQU $FF
         LDX #$FF
         TXS
         CLD
         CLC
         CLV
; immediate loads set N and Z
         LDA #0
         JSR EXPECT
         DC H'0002'
         LDA #$80
         JSR EXPECT
         DC H'8080'
         LDX #$41
         TXA
         JSR EXPECT
         DC H'4100'
         LDY #$C2
         TYA
         JSR EXPECT
         DC H'C280'
; zero page and absolute: stored, then loaded back
         LDA #$5A
         STA ZPA
         STA $0300
         LDA #0
         LDA ZPA
         JSR EXPECT
         DC H'5A00'
         LDA #0
         LDA $0300
         JSR EXPECTA
         DC H'5A'
         LDX ZPA
         TXA
         JSR EXPECTA
         DC H'5A'
         LDY $0300
         TYA
         JSR EXPECTA
         DC H'5A'
         LDX #$5B
         STX ZPA+1
         STX $0301
         LDY #$5C
         STY ZPA+2
         STY $0302
         LDX $0301
         TXA
         JSR EXPECTA
         DC H'5B'
         LDY ZPA+1
         TYA
         JSR EXPECTA
         DC H'5B'
         LDA $0302
         JSR EXPECTA
         DC H'5C'
         LDA ZPA+2
         JSR EXPECTA
         DC H'5C'
; zero page,X wraps within the zero page: $F0,X with X = $30 is $20
         LDX #$30
         LDA $F0,X
         JSR EXPECTA
         DC H'5A'
         LDA #$11
         STA $F3,X
         LDA $23
         JSR EXPECTA
         DC H'11'
         LDY $F1,X
         TYA
         JSR EXPECTA
         DC H'5B'
         LDY #$12
         STY $F4,X
         LDA $24
         JSR EXPECTA
         DC H'12'
; zero page,Y (LDX and STX) wraps the same way
         LDY #$31
         LDX $EF,Y
         TXA
         JSR EXPECTA
         DC H'5A'
         LDX #$13
         STX $F4,Y
         LDA $25
         JSR EXPECTA
         DC H'13'
; absolute,X and absolute,Y: within a page, across one, and past $FFFF
         LDX #$01
         LDA $0300,X
         JSR EXPECTA
         DC H'5B'
         LDX #$02
         LDA $02FF,X
         JSR EXPECTA
         DC H'5B'
         LDY #$01
         LDA $02FF,Y
         JSR EXPECTA
         DC H'5A'
         LDA #$66
         STA $02
         LDX #$03
         LDA $FFFF,X
         JSR EXPECTA
         DC H'66'
         LDY #$04
         LDA $FFFE,Y
         JSR EXPECTA
         DC H'66'
         LDX #$10
         LDA #$21
         STA $02F0,X
         LDA $0300
         JSR EXPECTA
         DC H'21'
         LDY #$20
         LDA #$22
         STA $02E1,Y
         LDA $0301
         JSR EXPECTA
         DC H'22'
         LDY #$01
         LDX $0301,Y
         TXA
         JSR EXPECTA
         DC H'5C'
         LDX #$02
         LDY $0300,X
         TYA
         JSR EXPECTA
         DC H'5C'
; the absolute forms of zero-page addresses, written as bytes (the
; assembler takes the zero-page form of a known address), do not wrap:
; $00F0,X with X = $30 is $0120, not $20
         LDA #$99
         STA $0120
         LDX #$30
         DC H'BDF000'   ; LDA $00F0,X
         JSR EXPECTA
         DC H'99'
         LDY #$30
         DC H'B9F000'   ; LDA $00F0,Y
         JSR EXPECTA
         DC H'99'
; (zero page,X): the pointer's address wraps within the zero page, and so
; does its high byte at $FF
         LDA #$00
         STA PTR
         LDA #$03
         STA PTR+1
         LDX #$40
         LDA (ZPF0,X)
         JSR EXPECTA
         DC H'21'
         LDA #$01
         STA $FF
         LDA #$03
         STA $00
         LDX #$0F
         LDA (ZPF0,X)
         JSR EXPECTA
         DC H'22'
         LDA #$33
         LDX #$40
         STA (ZPF0,X)
         LDA $0300
         JSR EXPECTA
         DC H'33'
; (zero page),Y: the pointer's high byte at $FF wraps to $00; the sum
; crosses pages and wraps past $FFFF
         LDY #$01
         LDA (PTR),Y
         JSR EXPECTA
         DC H'22'
         LDY #$01
         LDA (ZPFF),Y
         JSR EXPECTA
         DC H'5C'
         LDA #$FF
         STA PTR
         LDA #$02
         STA PTR+1
         LDY #$03
         LDA (PTR),Y
         JSR EXPECTA
         DC H'5C'
         LDA #$44
         LDY #$02
         STA (PTR),Y
         LDA $0301
         JSR EXPECTA
         DC H'44'
         LDA #$FF
         STA PTR+1
         LDY #$03
         LDA (PTR),Y
         JSR EXPECTA
         DC H'66'
; transfers: TXS sets no flag, the others set N and Z
         LDA #$00
         TAX
         JSR EXPECT
         DC H'0002'
         LDA #$90
         TAY
         LDA #$01
         TYA
         JSR EXPECT
         DC H'9080'
         LDX #$00
         TSX
         TXA
         JSR EXPECT
         DC H'FF80'
         LDX #$80
         LDA #$00
         TXS
         JSR EXPECT
         DC H'0002'
         TSX
         TXA
         JSR EXPECT
         DC H'8080'
         LDX #$FF
         TXS
; increments and decrements wrap
         LDX #$FF
         INX
         TXA
         JSR EXPECT
         DC H'0002'
         DEX
         TXA
         JSR EXPECT
         DC H'FF80'
         LDY #$00
         DEY
         TYA
         JSR EXPECT
         DC H'FF80'
         INY
         TYA
         JSR EXPECT
         DC H'0002'
         LDY #$7F
         INY
         TYA
         JSR EXPECT
         DC H'8080'
SUCCESS  JMP SUCCESS
         APPEND CHECKS.ASM
