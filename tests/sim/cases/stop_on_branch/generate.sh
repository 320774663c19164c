printf '\070\260\376' > self.bin
