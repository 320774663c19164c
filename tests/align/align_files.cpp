// Re-spaces each file named on the command line in place with align_text,
// for the test that holds the alignment to the bytes each file assembles to.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "base/field_alignment.h"

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
      std::cerr << argv[i] << ": cannot be read\n";
      return 1;
    }
    in.close();
    std::ofstream out(argv[i], std::ios::binary | std::ios::trunc);
    out << chain65::align_text(text);
    if (!out) {
      std::cerr << argv[i] << ": cannot be written\n";
      return 1;
    }
  }
  return 0;
}
