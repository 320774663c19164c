PROG     ORG  $0800
         JSR  LIBENTRY
         APPEND LIB.ASM
