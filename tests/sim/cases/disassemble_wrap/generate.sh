printf '\352\320\004\360\373\140' > wrap.bin
