printf ':03C00000A9016033\n' > OPEN.hex
