; Shift-and-add multiply (8 x 8 -> 16 bits) and shift-and-subtract divide
; (16 / 8 -> 16 bits and remainder), checked against tables of results.
; A failed check exits with its number; success exits with 5535 / 45.
; exit status: 123
MULDIV   ORG $0800
EXIT     GEQU $FFF9
MCAND    GEQU $10
MPLIER   GEQU $11
PRODLO   GEQU $12
PRODHI   GEQU $13
DIVLO    GEQU $14
DIVHI    GEQU $15
DIVISOR  GEQU $16
REM      GEQU $17
IDX      GEQU $18
CHECK    GEQU $19
MULCOUNT GEQU 8
DIVCOUNT GEQU 8

         JMP BEGIN
FAIL     LDA CHECK
         JMP EXIT

BEGIN    LDX #$FF
         TXS
         LDA #1
         STA CHECK
; every product of MULTAB: a, b, low and high byte of a * b
         LDX #0
MLOOP    STX IDX
         LDA MULTAB,X
         STA MCAND
         LDA MULTAB+1,X
         STA MPLIER
         JSR UMUL
         LDX IDX
         LDA PRODLO
         CMP MULTAB+2,X
         BNE FAIL
         LDA PRODHI
         CMP MULTAB+3,X
         BNE FAIL
         INC CHECK
         TXA
         CLC
         ADC #4
         TAX
         CPX #MULCOUNT*4
         BNE MLOOP
; every quotient of DIVTAB: dividend low, high, divisor, quotient low,
; high, remainder
         LDX #0
DLOOP    STX IDX
         LDA DIVTAB,X
         STA DIVLO
         LDA DIVTAB+1,X
         STA DIVHI
         LDA DIVTAB+2,X
         STA DIVISOR
         JSR UDIV
         LDX IDX
         LDA DIVLO
         CMP DIVTAB+3,X
         BNE FAIL2
         LDA DIVHI
         CMP DIVTAB+4,X
         BNE FAIL2
         LDA REM
         CMP DIVTAB+5,X
         BNE FAIL2
         INC CHECK
         TXA
         CLC
         ADC #6
         TAX
         CPX #DIVCOUNT*6
         BNE DLOOP
; 123 * 45 = 5535, and 5535 / 45 = 123 remainder 0
         LDA #123
         STA MCAND
         LDA #45
         STA MPLIER
         JSR UMUL
         LDA PRODLO
         STA DIVLO
         LDA PRODHI
         STA DIVHI
         LDA #45
         STA DIVISOR
         JSR UDIV
         LDA REM
         BNE FAIL2
         LDA DIVHI
         BNE FAIL2
         LDA DIVLO
         JMP EXIT
FAIL2    JMP FAIL

; PRODHI:PRODLO := MCAND * MPLIER; MPLIER is used up
UMUL     LDA #0
         STA PRODLO
         LDX #8
UMLOOP   LSR MPLIER
         BCC UMSKIP
         CLC
         ADC MCAND
UMSKIP   ROR A
         ROR PRODLO
         DEX
         BNE UMLOOP
         STA PRODHI
         RTS

; DIVHI:DIVLO := DIVHI:DIVLO / DIVISOR, REM := the remainder
UDIV     LDA #0
         LDX #16
UDLOOP   ASL DIVLO
         ROL DIVHI
         ROL A
         BCS UDSUB
         CMP DIVISOR
         BCC UDNEXT
UDSUB    SBC DIVISOR
         INC DIVLO
UDNEXT   DEX
         BNE UDLOOP
         STA REM
         RTS

MULTAB   DC H'00000000' ; 0 * 0 = 0
         DC H'01FFFF00' ; 1 * 255 = 255
         DC H'FFFF01FE' ; 255 * 255 = 65025
         DC H'0D11DD00' ; 13 * 17 = 221
         DC H'C8035802' ; 200 * 3 = 600
         DC H'10100001' ; 16 * 16 = 256
         DC H'80020001' ; 128 * 2 = 256
         DC H'63650F27' ; 99 * 101 = 9999
DIVTAB   DC H'01FEFFFF0000' ; 65025 / 255 = 255 r 0
         DC H'0F2764630063' ; 9999 / 100 = 99 r 99
         DC H'580207550005' ; 600 / 7 = 85 r 5
         DC H'FFFF01FFFF00' ; 65535 / 1 = 65535 r 0
         DC H'E803034D0101' ; 1000 / 3 = 333 r 1
         DC H'39307B64002D' ; 12345 / 123 = 100 r 45
         DC H'FF00100F000F' ; 255 / 16 = 15 r 15
         DC H'000009000000' ; 0 / 9 = 0 r 0
         END
