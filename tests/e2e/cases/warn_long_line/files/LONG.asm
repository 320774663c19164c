LONG     ORG  $0800
         LDA  #1                                                              ; exactly 80
         LDA  #2                                                              ; more than 80 characters
         RTS
