; PRINT.ASM - output routines; appended by MATH.ASM, the last file.
;
; PRSTR:  print the zero-terminated text at A (low), Y (high).
; PRBYTE: print A as two hexadecimal digits.

PTR      GEQU $FD           ; zero page: $FD and $FE, the text pointer

PRSTR    ENTRY
         STA  PTR
         STY  PTR+1
         LDY  #0
LOOP     LDA  (PTR),Y
         BEQ  DONE
         JSR  CHROUT        ; defined in MULTI.asm, known here
         INY
         BNE  LOOP
DONE     RTS

PRBYTE   ENTRY
         PHA
         LSR  A             ; the high nibble first
         LSR  A
         LSR  A
         LSR  A
         JSR  DIGIT
         PLA
         AND  #$0F          ; then the low nibble
DIGIT    CMP  #10
         BCC  SKIP
         ADC  #6            ; carry set: adds 7, from 10 to 'A'
SKIP     ADC  #'0'          ; carry clear here
         JMP  CHROUT

         END
This text follows END and is never read.
