# The source is a FIFO fed the text in two pieces with a pause between them,
# so that a read returns less than the reader asked for while more is to
# come. The writer gives up after a minute if the assembler never opens it.
mkfifo PROG.asm
timeout 60 sh -c '{ head -n 100 TEXT.txt; sleep 0.5; tail -n +101 TEXT.txt; } > PROG.asm' \
  < /dev/null > /dev/null 2>&1 &
