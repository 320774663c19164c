; C64LOW.asm - the low part of a test bed that runs the Commodore 64
; examples in sim65, the 6502 simulator of the cc65 package.
;
; It holds the simulator's 12-byte file header and a driver at $0200
; that calls the program at $C000 and ends the run (exit status 0) when
; the program returns.  tests/examples/run.sh assembles this file and
; C64HIGH.asm with chain65 and lays the example's object at $C000
; between the two, giving one image of the memory from $0200 on.

SP       GEQU $80           ; zero page: the simulator's parameter stack
PVEXIT   GEQU $FFF9         ; simulator: end the run, exit status in A
PROGRAM  GEQU $C000         ; where the examples start

HEADER   ORG  $01F4
         DC   C'sim65'      ; signature
         DC   H'0200'       ; version 2, CPU 6502
         DC   I1'SP'
         DC   A'DRIVER'     ; load address
         DC   A'DRIVER'     ; start address

DRIVER   ORG  $0200
         LDX  #$FF
         TXS
         JSR  PROGRAM
         LDA  #0
         JMP  PVEXIT
