/* File I/O through the paravirtual calls: a file written, appended to,
   read back line by line and byte by byte; a missing file. */
#include <stdio.h>

int main(void) {
  FILE *f;
  char line[64];
  int c, count = 0;

  f = fopen("out.txt", "w");
  if (f == NULL)
    return 10;
  fputs("first line\n", f);
  fprintf(f, "number %d\n", 1234);
  fclose(f);
  f = fopen("out.txt", "a");
  if (f == NULL)
    return 11;
  fputs("appended\n", f);
  fclose(f);
  f = fopen("out.txt", "r");
  if (f == NULL)
    return 12;
  while (fgets(line, sizeof line, f) != NULL)
    printf("read: %s", line);
  fclose(f);
  f = fopen("out.txt", "rb");
  while ((c = fgetc(f)) != EOF)
    count += c == '\n';
  fclose(f);
  printf("%d lines\n", count);
  printf("missing: %s\n", fopen("no-such-file.txt", "r") == NULL ? "NULL" : "opened");
  fprintf(stderr, "to stderr\n");
  return 0;
}
