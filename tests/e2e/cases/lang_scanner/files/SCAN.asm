
   
; full line comment
 ; indented comment
 *STAR in the operation field
 123 starts with a digit
#
 nop
 INX ; ends in CR LF
 INY ; ends in a lone CR DEX
 LDA #1 ; this comment runs past column eighty and its tail is cut off .......... TAIL
LBL ; label with comment only
 JMP LBL
