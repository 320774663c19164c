; SIEVE.asm - count the primes below 256, in cc65's 6502 simulator.
;
; The sieve of Eratosthenes over the numbers 0 to 255.  The program
; prints its result, "54 primes below 256", and ends with the count as
; its exit status.  It runs in sim65, the simulator of the cc65 package
; (Debian package cc65), which loads a file that starts with a 12-byte
; header; the first ORG places that header just below the program, so
; the object file runs as it is:
;
;     chain65 SIEVE
;     sim65 SIEVE.obj; echo $?      prints the line, then 54
;
; The simulator offers its services at the top of memory: a JSR to
; $FFF7 writes to a file with the calling conventions of cc65's C
; compiler (the count in A and X, the other arguments on a parameter
; stack whose pointer lies in the zero page at the address given in the
; header); a jump to $FFF9 ends the run with A as the exit status.

SP       GEQU $02           ; zero page: the parameter stack pointer
PVWRITE  GEQU $FFF7         ; simulator: write(file, buffer, count)
PVEXIT   GEQU $FFF9         ; simulator: end the run, exit status in A
STDOUT   GEQU 1             ; the file number of standard output
OUTBUF   GEQU $0300         ; the text of the result is built here
FLAGS    GEQU $0400         ; 256 flags: nonzero marks a composite
P        GEQU $04           ; zero page: the prime being sieved
VALUE    GEQU $05           ; zero page: what is left to convert
DIGIT    GEQU $06           ; zero page: the digit being counted
COUNT    GEQU $07           ; zero page: the number of primes

; The simulator's file header, 12 bytes.
HEADER   ORG  $01F4
         DC   C'sim65'      ; signature
         DC   H'0200'       ; version 2, CPU 6502
         DC   I1'SP'        ; zero-page address of the stack pointer
         DC   A'CODE'       ; load address of what follows
         DC   A'MAIN'       ; start address

CODE     ORG  $0200         ; the header must end exactly here
MAIN     START
         LDX  #$FF          ; set up the processor stack
         TXS

; Clear the flags.
         LDA  #0
         TAX
CLEAR    STA  FLAGS,X
         INX
         BNE  CLEAR

; For each P from 2 to 15 that is not marked, mark 2P, 3P, ... to 255.
         LDA  #2
         STA  P
OUTER    LDX  P
         LDA  FLAGS,X
         BNE  NEXTP         ; P is composite
         TXA
MARK     CLC
         ADC  P             ; the next multiple of P
         BCS  NEXTP         ; beyond 255
         TAY
         LDA  #1
         STA  FLAGS,Y
         TYA
         BCC  MARK          ; always: the carry is still clear
NEXTP    INC  P
         LDA  P
         CMP  #16           ; 16 * 16 = 256: nothing more to mark
         BNE  OUTER

; Count the unmarked numbers from 2 to 255.
         LDY  #0
         LDX  #2
TALLY    LDA  FLAGS,X
         BNE  SKIP
         INY
SKIP     INX
         BNE  TALLY
         STY  COUNT

; Write COUNT in decimal into OUTBUF, without leading zeros.
         LDA  COUNT
         STA  VALUE
         LDX  #0            ; X: the characters in OUTBUF so far
         LDY  #0            ; Y: the index into POWERS
POWER    LDA  #'0'
         STA  DIGIT
         LDA  VALUE
SUBTRACT CMP  POWERS,Y
         BCC  PUTDIGIT
         SBC  POWERS,Y      ; the carry is set
         INC  DIGIT
         BNE  SUBTRACT      ; always
PUTDIGIT STA  VALUE
         LDA  DIGIT
         CPX  #0
         BNE  STORE         ; not a leading digit
         CMP  #'0'
         BNE  STORE
         CPY  #2
         BNE  NEXTPOW       ; a leading zero, and not the last digit
STORE    STA  OUTBUF,X
         INX
NEXTPOW  INY
         CPY  #3
         BNE  POWER

; Append the rest of the line.
         LDY  #0
MORE     LDA  TAIL,Y
         BEQ  WRITE
         STA  OUTBUF,X
         INX
         INY
         BNE  MORE

; write(STDOUT, OUTBUF, X): the count in A and X, the buffer and the
; file on the parameter stack, which ARGS holds.
WRITE    LDA  #<ARGS
         STA  SP
         LDA  #>ARGS
         STA  SP+1
         TXA
         LDX  #0
         JSR  PVWRITE
         LDA  COUNT
         JMP  PVEXIT

POWERS   DC   H'640A01'     ; 100, 10, 1
TAIL     DC   C' primes below 256'
         DC   H'0A00'       ; a line feed, then the end mark
ARGS     DC   A'OUTBUF'     ; the buffer, taken first
         DC   A'STDOUT'     ; then the file
