S        ORG  $1000
         NOP
         APPEND M.ASM
