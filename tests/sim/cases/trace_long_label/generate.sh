cp "$case_dir/../../../../examples/hello/expected/HELLO.obj" .
printf 'al C:C00E .%0300d\n' 0 > LONG.lbl
