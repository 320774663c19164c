; String handling: length by X-indexed loads, a copy through zero-page
; pointers with (zp),Y, upper case in place, a compare through (zp,X),
; a reversed copy with absolute,Y and absolute,X, and a letter count.
; A failed check exits with its number; success exits with the length.
; exit status: 18
STRINGS  ORG $0800
EXIT     GEQU $FFF9
SRC      GEQU $F0
DST      GEQU $F2
PTRS     GEQU $F4
LEN      GEQU $F8
TMP      GEQU $F9
CHECK    GEQU $FA
BUF      GEQU $2000
BUF2     GEQU $2100

         JMP BEGIN
FAIL     LDA CHECK
         JMP EXIT

BEGIN    LDX #$FF
         TXS
         LDA #1
         STA CHECK
; 1: the length of TEXT
         LDX #0
LENLOOP  LDA TEXT,X
         BEQ LENDONE
         INX
         BNE LENLOOP
LENDONE  STX LEN
         CPX #18
         BNE FAIL
         INC CHECK
; 2: copy TEXT and its terminator to BUF through SRC and DST
         LDA #<TEXT
         STA SRC
         LDA #>TEXT
         STA SRC+1
         LDA #<BUF
         STA DST
         LDA #>BUF
         STA DST+1
         LDY #0
COPY     LDA (SRC),Y
         STA (DST),Y
         BEQ COPIED
         INY
         BNE COPY
COPIED   CPY LEN
         BNE FAIL
         INC CHECK
; 3: upper-case the letters of BUF
         LDY #0
UPPER    LDA (DST),Y
         BEQ UPDONE
         CMP #'a'
         BCC UPNEXT
         CMP #'{'
         BCS UPNEXT
         AND #$DF
         STA (DST),Y
UPNEXT   INY
         BNE UPPER
UPDONE   INC CHECK
; 4: compare BUF with UPTEXT; the two pointers sit at PTRS and PTRS+2
         LDA #<BUF
         STA PTRS
         LDA #>BUF
         STA PTRS+1
         LDA #<UPTEXT
         STA PTRS+2
         LDA #>UPTEXT
         STA PTRS+3
CMPLOOP  LDX #0
         LDA (PTRS,X)
         STA TMP
         LDX #2
         LDA (PTRS,X)
         CMP TMP
         BNE FAIL2
         CMP #0
         BEQ CMPDONE
         INC PTRS
         BNE CMPNEXT
         INC PTRS+1
CMPNEXT  INC PTRS+2
         BNE CMPLOOP
         INC PTRS+3
         JMP CMPLOOP
CMPDONE  INC CHECK
; 5: TEXT reversed into BUF2, compared with REVTEXT
         LDY LEN
         LDX #0
REVERSE  DEY
         LDA TEXT,Y
         STA BUF2,X
         INX
         CPY #0
         BNE REVERSE
         LDA #0
         STA BUF2,X
         LDX #0
REVCMP   LDA BUF2,X
         CMP REVTEXT,X
         BNE FAIL2
         INX
         CMP #0
         BNE REVCMP
         INC CHECK
; 6: TEXT holds three letters l
         LDX #0
         LDY #0
COUNTL   LDA TEXT,X
         BEQ COUNTED
         CMP #'l'
         BNE NOTL
         INY
NOTL     INX
         BNE COUNTL
COUNTED  CPY #3
         BNE FAIL2
         LDA LEN
         JMP EXIT
FAIL2    JMP FAIL

TEXT     DC C'Hello, World! 6502'
         DC H'00'
UPTEXT   DC C"HELLO, WORLD! 6502"
         DC H'00'
REVTEXT  DC C'2056 !dlroW ,olleH'
         DC H'00'
         END
