         NOP
