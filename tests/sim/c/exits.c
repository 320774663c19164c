/* exit() from a nested call, with an atexit handler that prints. */
#include <stdio.h>
#include <stdlib.h>

static void goodbye(void) {
  puts("atexit handler");
}

static int deep(int n) {
  if (n == 0)
    exit(77);
  return deep(n - 1) + 1;
}

int main(void) {
  atexit(goodbye);
  printf("deep %d\n", deep(20));
  return 0;
}
