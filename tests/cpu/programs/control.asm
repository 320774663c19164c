; control.asm - branches, jumps, subroutines, the stack, BRK and RTI, and
; the instructions that set and clear flags.
CONTROL  ORG $0400
CLOCK    GEQU $FFF0
T0       GEQU $E5
ZPV      GEQU $20       ; a byte with bit 6 set, for BIT to set V
MARK     GEQU $21
VECWRAP  GEQU $02FF     ; a JMP vector across a page end
VECTOR   GEQU $0310
         LDX #$FF
         TXS
         CLD
         LDA #$40
         STA ZPV
; each branch taken, then not taken (to the trap just above it)
         CLC
         BCC BCCOK
BCCBAD   JMP BCCBAD
BCCOK    SEC
         BCC BCCBAD
         BCS BCSOK
BCSBAD   JMP BCSBAD
BCSOK    CLC
         BCS BCSBAD
         LDA #0
         BEQ BEQOK
BEQBAD   JMP BEQBAD
BEQOK    LDA #1
         BEQ BEQBAD
         BNE BNEOK
BNEBAD   JMP BNEBAD
BNEOK    LDA #0
         BNE BNEBAD
         LDA #$80
         BMI BMIOK
BMIBAD   JMP BMIBAD
BMIOK    LDA #$7F
         BMI BMIBAD
         BPL BPLOK
BPLBAD   JMP BPLBAD
BPLOK    LDA #$FF
         BPL BPLBAD
         BIT ZPV
         BVS BVSOK
BVSBAD   JMP BVSBAD
BVSOK    CLV
         BVS BVSBAD
         BVC BVCOK
BVCBAD   JMP BVCBAD
BVCOK    BIT ZPV
         BVC BVCBAD
; a backward branch taken, counting down
         LDX #5
         LDA #0
COUNT    CLC
         ADC #3
         DEX
         BNE COUNT
         JSR EXPECTA
         DC H'0F'
; the flag instructions
         SEC
         PHP
         PLA
         AND #$01
         JSR EXPECTA
         DC H'01'
         CLC
         PHP
         PLA
         AND #$01
         JSR EXPECTA
         DC H'00'
         SED
         PHP
         CLD
         PLA
         AND #$08
         JSR EXPECTA
         DC H'08'
         CLD
         PHP
         PLA
         AND #$08
         JSR EXPECTA
         DC H'00'
         SEI
         PHP
         PLA
         AND #$04
         JSR EXPECTA
         DC H'04'
         CLI
         PHP
         PLA
         AND #$04
         JSR EXPECTA
         DC H'00'
         BIT ZPV
         PHP
         PLA
         AND #$40
         JSR EXPECTA
         DC H'40'
         CLV
         PHP
         PLA
         AND #$40
         JSR EXPECTA
         DC H'00'
         NOP
; PHP pushes B and bit 5 set; PLP takes every flag but B
         LDA #$80
         SEC
         SED
         SEI
         CLV
         PHP
         PLA
         CLD
         JSR EXPECTA
         DC H'BD'
         LDA #$FF
         PHA
         PLP
         PHP
         PLA
         JSR EXPECTA
         DC H'FF'
         LDA #$00
         PHA
         PLP
         PHP
         PLA
         JSR EXPECTA
         DC H'30'
; PHA and PLA: last in, first out; PLA sets N and Z
         LDA #$12
         PHA
         LDA #$84
         PHA
         LDA #$00
         PLA
         JSR EXPECT
         DC H'8480'
         PLA
         JSR EXPECT
         DC H'1200'
         TSX
         TXA
         JSR EXPECTA
         DC H'FF'
; the stack wraps within page 1: a push at $0100 leaves SP at $FF
         LDX #$00
         TXS
         LDA #$5A
         PHA
         TSX
         TXA
         JSR EXPECTA
         DC H'FF'
         LDA $0100
         JSR EXPECTA
         DC H'5A'
         PLA
         JSR EXPECTA
         DC H'5A'
         TSX
         TXA
         JSR EXPECTA
         DC H'00'
; JSR with SP at $00: the return address lands at $0100 and $01FF
JSRWRAP  JSR WRAPSUB
         LDX #$FF
         TXS
; JSR pushes the address of its own last byte; RTS returns past it
         LDA #0
         STA MARK
JSRAT    JSR SUB
         LDA MARK
         JSR EXPECTA
         DC H'01'
         TSX
         TXA
         JSR EXPECTA
         DC H'FF'
; RTS to an address pushed by hand, minus one
         LDA RTSVEC+1
         PHA
         LDA RTSVEC
         PHA
         RTS
RTSBAD   JMP RTSBAD
RTSVEC   DC A'VIARTS-1'
VIARTS   JMP JUMPS
; JMP absolute and indirect; JMP ($02FF) takes its high byte from $0200:
; $0300 holds $60, and $60xx (xx the low byte of JMPWRAP) a jump to itself
JUMPS    LDX #<JMPWRAP
         LDA #$4C
         STA $6000,X
         TXA
         STA $6001,X
         LDA #$60
         STA $6002,X
         STA $0300
         LDA #<JMPIND
         STA VECTOR
         LDA #>JMPIND
         STA VECTOR+1
         JMP (VECTOR)
JMPBAD   JMP JMPBAD
JMPIND   LDA #<JMPWRAP
         STA VECWRAP
         LDA #>JMPWRAP
         STA $0200
         JMP (VECWRAP)
JMPBAD2  JMP JMPBAD2
; RTI pulls P (without B) and then the address, and returns to it as is
JMPWRAP  LDA #>RTIDONE
         PHA
         LDA #<RTIDONE
         PHA
         LDA #$D3
         PHA
         LDA #$C3
         RTI
RTIBAD   JMP RTIBAD
RTIDONE  JSR EXPECT
         DC H'C3C3'
         PHP
         PLA
         JSR EXPECTA
         DC H'F3'
; BRK: through the vector at $FFFE, pushing the address two past it and P
; with B set, and setting I; RTI returns past the byte after the BRK
         LDA #<HANDLER
         STA $FFFE
         LDA #>HANDLER
         STA $FFFF
         LDA #0
         STA MARK
         CLI
         SEC
BRKAT    BRK
         DC H'EA'       ; skipped
         PHP            ; I back as it was before the BRK
         PLA
         AND #$05
         JSR EXPECTA
         DC H'01'
         LDA MARK
         JSR EXPECTA
         DC H'01'
         TSX
         TXA
         JSR EXPECTA
         DC H'FF'
SUCCESS  JMP SUCCESS

; Checks what BRK pushed and that it set I.
HANDLER  INC MARK
         PHP
         PLA
         AND #$04
         JSR EXPECTA
         DC H'04'
         TSX
         LDA $0101,X
         AND #$31
         JSR EXPECTA
         DC H'31'
         LDA $0102,X
         CMP BRKRET
         BNE HANDBAD
         LDA $0103,X
         CMP BRKRET+1
         BNE HANDBAD
         RTI
HANDBAD  JMP HANDBAD
BRKRET   DC A'BRKAT+2'


; Called with SP at $00: checks where JSR put its return address.
WRAPSUB  TSX
         TXA
         JSR EXPECTA
         DC H'FE'
         LDA $01FF
         CMP WRAPRET
         BNE WRAPBAD
         LDA $0100
         CMP WRAPRET+1
         BNE WRAPBAD
         RTS
WRAPBAD  JMP WRAPBAD
WRAPRET  DC A'JSRWRAP+2'


; Checks the return address JSR pushed: that of the JSR's last byte.
SUB      INC MARK
         TSX
         LDA $0101,X
         CMP SUBRET
         BNE SUBBAD
         LDA $0102,X
         CMP SUBRET+1
         BNE SUBBAD
         RTS
SUBBAD   JMP SUBBAD
SUBRET   DC A'JSRAT+2'

         APPEND CHECKS.ASM
