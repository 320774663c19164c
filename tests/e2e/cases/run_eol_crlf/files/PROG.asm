PROG ORG $0800

; note
 LDA #1
 RTS
