 TITLE My program, page 1
HERE ANOP
 NOP
 ANOP ignored operand
TOP ANOP
 JMP HERE
 TITLE
 JMP TOP
