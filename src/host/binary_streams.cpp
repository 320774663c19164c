/*
 * Switches the three standard streams to untranslated bytes on Windows; elsewhere its one function
 * does nothing.
 */
#include "host/binary_streams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

namespace chain65 {

void use_binary_standard_streams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

} // namespace chain65
