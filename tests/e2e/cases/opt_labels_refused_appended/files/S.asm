S        ORG  $C000
         APPEND M.ASM
