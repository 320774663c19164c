OPS      ORG  $0800
         !byte 0
         ; a comment
HERE     *=$0900
*
         *
         ** a comment between asterisks **
         RTS
