    1 
    2 0000 EA        NOP

Local symbol table.



Global symbol table.

