cp "$case_dir/../../../../examples/hello/expected/HELLO.obj" .
