/* String and conversion functions of the C library. */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int compare(const void *a, const void *b) {
  /* qsort passes the addresses of two array elements, themselves char pointers, so one dereference
     gives the strings that strcmp needs. */
  return strcmp(*(const char **)a, *(const char **)b);
}

int main(void) {
  static const char *words[] = {"pear", "apple", "fig", "banana", "cherry", "date"};
  char buffer[80];
  char *p;
  unsigned i;
  long value;

  strcpy(buffer, "Hello");
  strcat(buffer, ", world");
  /* strncmp decides at the fourth character, 'l' against 'p'; C fixes only the sign of its result,
     so the number printed depends on the library. */
  printf("%s: %u chars, cmp %d %d\n", buffer, (unsigned)strlen(buffer),
         strcmp(buffer, "Hello") > 0, strncmp(buffer, "Help", 3));
  p = strchr(buffer, 'w');
  printf("strchr: %s, strrchr: %s, strstr: %s\n", p, strrchr(buffer, 'l'), strstr(buffer, "lo,"));
  for (i = 0; buffer[i]; ++i)
    buffer[i] = toupper((unsigned char)buffer[i]);
  puts(buffer);
  qsort(words, sizeof words / sizeof words[0], sizeof words[0], compare);
  for (i = 0; i < sizeof words / sizeof words[0]; ++i)
    printf("%s%c", words[i], i + 1 < sizeof words / sizeof words[0] ? ' ' : '\n');
  value = strtol("-12345", &p, 10);
  printf("strtol %ld, atoi %d, hex %lx\n", value, atoi("  678"), strtol("ff", NULL, 16));
  sprintf(buffer, "%5d|%-5d|%05u|%x|%X|%c|%s", 42, 42, 42u, 0xbeef, 0xbeef, 'z', "end");
  puts(buffer);
  memset(buffer, '*', 10);
  /* memset adds no terminator: without this zero the rest of the 33 characters sprintf left would
     print after the ten stars. */
  buffer[10] = 0;
  printf("%s %d\n", buffer, memcmp("abc", "abd", 3) < 0);
  return 0;
}
