/* Standard input copied to standard output, upper-cased, with a count. */
#include <ctype.h>
#include <stdio.h>

int main(void) {
  char line[100];
  int lines = 0;
  unsigned i;
  while (fgets(line, sizeof line, stdin) != NULL) {
    for (i = 0; line[i]; ++i)
      line[i] = toupper((unsigned char)line[i]);
    fputs(line, stdout);
    ++lines;
  }
  printf("%d lines\n", lines);
  return lines;
}
