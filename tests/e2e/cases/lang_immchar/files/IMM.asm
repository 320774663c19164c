W GEQU $1234
 LDA #$41
 LDA #65
 LDA #'A'
 LDA #"A"
 lda #'a' ; lower case kept
 ldx #"z"
 LDA #' '
 LDA #'''
 LDA #'A'BC
 LDA #
 LDA #-1
 LDA #1;X
 CPY #W
 LDA #<W
 LDA #>W
