                                                                           ASL A
                                                                       LDA $10,X
                                                                        LDA #'A'
                                                                             NOP
                                                                       BNE HERE
                                                                        DC C'AB'
HERE                                                                         NOP
