cp "$case_dir/../../../../examples/hello/expected/HELLO.obj" .
printf 'al C:C000 .HELLO\n' > HELLO.lbl
