cp "$case_dir/../../../../examples/hello/expected/HELLO.obj" .
{ printf '\000\300'; cat HELLO.obj; } > HELLO.prg
rm HELLO.obj
