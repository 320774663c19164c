MAIN     ORG  $0800
         JSR  SUB
         APPEND SUB.ASM
