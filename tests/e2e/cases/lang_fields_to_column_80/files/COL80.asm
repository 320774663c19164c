                                                                           ASL A
                                                                       LDA $10,X
                                                                        LDA #'A'
                                                                             NOP
COL80END                                                                   ENTRY
                                                                       BNE HERE
                                                                        DC C'AB'
HERE                                                                         NOP
