DCS      ORG  $0800
         DC   C'HI',H'00'
         DC   H'0D' ; a comment is fine
         DC   C'OK'   
         DC   A'DCS'X
