 DC H'0a0B'
 DC H'12zz'
