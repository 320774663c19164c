 DC H'00'
