# The source is a FIFO fed the text; the writer gives up after a minute if
# the assembler never opens the FIFO.
mkfifo PROG.asm
timeout 60 sh -c 'cat TEXT.txt > PROG.asm' < /dev/null > /dev/null 2>&1 &
