# A read-only listing file that the unprivileged user may not empty.
chmod 444 PROG.lst
