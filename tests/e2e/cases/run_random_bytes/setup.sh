# One MiB of pseudo-random bytes from a fixed linear congruential generator
# (seed 1), so every run sees the same bytes. The file is written beside the
# scratch directory and linked in as the source, so that it is not taken for
# a file the assembler created.
perl -e 'use integer; my $x = 1; my $s = "";
  for (1 .. 1048576) { $x = ($x * 1103515245 + 12345) % 2147483648; $s .= chr(($x >> 16) & 255); }
  open(my $f, ">", "../random.bin") or die; binmode $f; print $f $s; close $f;'
ln -s ../random.bin PROG.asm
