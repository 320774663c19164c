// The object file: the image from byte 0 to object_end in the format the
// command line asks for, then the summary line on the console. The flat image
// (no header, no addresses) is the default; the other formats place it at
// object_origin. The summary counts the image's bytes alone.
#pragma once

#include "output/object_formats.h"

namespace chain65 {

struct AssemblerState;

// Writes the image in `format`, closes the object and listing files, reports
// the size.
void write_object_file(AssemblerState &st, ObjectFormat format);

} // namespace chain65
