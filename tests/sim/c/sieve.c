/* The sieve of Eratosthenes over 8192 flags, many times over: a few
   hundred million cycles. */
#include <stdio.h>
#include <string.h>

#define SIZE 8192
static unsigned char flags[SIZE];

int main(void) {
  unsigned i, k, prime, count, round;
  unsigned long total = 0;
  for (round = 0; round < 60; ++round) {
    memset(flags, 1, sizeof flags);
    count = 0;
    for (i = 0; i < SIZE; ++i) {
      if (flags[i]) {
        prime = i + i + 3;
        for (k = i + prime; k < SIZE; k += prime)
          flags[k] = 0;
        ++count;
      }
    }
    total += count;
  }
  printf("%u primes, %lu in all\n", count, total);
  return 0;
}
