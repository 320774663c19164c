DATA ORG $2000
LOW GEQU 200
ADDR GEQU $1234
TABLE GEQU $C010
5 GEQU 77
 DC H'0A1b'
 DC H''
 dc h'ff'
 DC H'01',H'02'
 DC C'Hi there'
 DC C"it's"
 DC C''
 DC C'say "x"' ; comment after the item
 DC I1'LOW'
 DC I1'<ADDR'
 DC I1'>ADDR'
 DC I1'5'
 DC A'TABLE'
 DC A"ADDR"
 DC A'LATER'
T1 DC C'AB'
LATER DC H'EA'
 DC A'T1'
