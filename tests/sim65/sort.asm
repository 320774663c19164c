; Bubble sort of a byte table placed by DC, checked against the table in
; order; exits with the median.
; exit status: 90
SORTPROG ORG $0800
EXIT     GEQU $FFF9
SWAPPED  GEQU $20
CHECK    GEQU $21
COUNT    GEQU 21
SEVEN    GEQU 7
WORDVAL  GEQU $1234

         JMP BEGIN
FAIL     LDA CHECK
         JMP EXIT

BEGIN    LDX #$FF
         TXS
PASS     LDA #0
         STA SWAPPED
         LDX #0
INNER    LDA TABLE,X
         CMP TABLE+1,X
         BCC NOSWAP
         BEQ NOSWAP
         TAY
         LDA TABLE+1,X
         STA TABLE,X
         TYA
         STA TABLE+1,X
         INC SWAPPED
NOSWAP   INX
         CPX #COUNT-1
         BNE INNER
         LDA SWAPPED
         BNE PASS
; the table must now equal SORTED
         LDA #1
         STA CHECK
         LDX #0
VERIFY   LDA TABLE,X
         CMP SORTED,X
         BNE FAIL
         INC CHECK
         INX
         CPX #COUNT
         BNE VERIFY
         LDX #COUNT/2
         LDA TABLE,X
         JMP EXIT

TABLE    DC H'5A03FF807F00C3115A9E2D'
         DC I1'SEVEN'
         DC H'E14001'
         DC I1'>WORDVAL'
         DC H'64B7F00C1A'
SORTED   DC H'000103070C11121A2D405A5A647F809EB7C3E1F0FF'
         END
