# A listing that reaches the disk in several pieces before the APPEND of
# the file it would replace.
{ echo 'S ORG $1000'; repeat 4000 ' NOP'; echo ' APPEND M.ASM'; } > S.asm
echo ' RTS' > M.ASM
