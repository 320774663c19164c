# The object file's name is a link to the source: the run refuses to start.
ln -s PROG.asm PROG.obj
