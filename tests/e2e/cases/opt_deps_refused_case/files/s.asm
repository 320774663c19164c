S        ORG  $C000
         RTS
