/* The program's arguments, and an exit status taken from them. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
  int i;
  printf("argc %d\n", argc);
  for (i = 0; i < argc; ++i)
    printf("argv[%d] = \"%s\" (%u)\n", i, argv[i], (unsigned)strlen(argv[i]));
  printf("argv[argc] %s\n", argv[argc] == NULL ? "NULL" : "set");
  return argc > 1 ? atoi(argv[1]) : 0;
}
