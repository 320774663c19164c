# 115 KB of text: 1,800 comment lines, then three statements.
{
  repeat 1 '         LISTOFF'
  numbered 1001 1800 '; comment line # of the 1800 that carry the text past 64 KiB'
  repeat 1 '         LISTON'
  repeat 1 '         LDA #1'
  repeat 1 '         STA $10'
  repeat 1 '         RTS'
} > TEXT.txt
