 LDA #'A'
 LDA #"A
 NOP
