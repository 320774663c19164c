cp "$case_dir/../../../../examples/hello/expected/HELLO.obj" .
printf 'chain65 debug map 1\nfile 0 HELLO.asm\nstatement C000 2 instruction 2 1 16\n' > BAD.map
