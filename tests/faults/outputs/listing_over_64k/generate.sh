# 2,000 listed lines: a listing of 78 KB, past the 64 KiB write buffer.
repeat 2000 '         LDA #$01' > PROG.asm
