PROG ORG $0800
 LDA $10                                                                       ,
 LDA $10                                                                      ,
 RTS
