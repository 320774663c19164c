         RTS
