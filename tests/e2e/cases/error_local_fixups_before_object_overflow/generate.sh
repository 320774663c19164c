# 400 absolute forward references, then an origin far above them.
{ repeat 1 ' LISTOFF'; repeat 1 'S ORG $1000'; repeat 400 ' LDA LATER'; repeat 1 ' LISTON'; repeat 1 'G ORG $66FF'; repeat 1 " DC A'LATER'"; repeat 1 'LATER NOP'; } > AORD.asm
