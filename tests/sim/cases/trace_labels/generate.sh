cp "$case_dir/../../../../examples/hello/expected/HELLO.obj" .
printf 'al C:FFD2 .CHROUT\nal C:C000 .HELLO\nal C:C002 .LOOP\nal C:C00D .DONE\nal C:C00E .MESSAGE\n' > HELLO.lbl
