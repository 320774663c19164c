// The object file: the image from byte 0 to object_end, nothing else (no
// header, no addresses), then the summary line on the console. With --prg the
// two bytes of the load address, low byte first, come before the image, as
// in a Commodore 64 PRG file; the summary counts the image's bytes alone.
#pragma once

namespace chain65 {

struct AssemblerState;

// Writes the image, closes the object and listing files, reports the size.
void write_object_file(AssemblerState &st);

} // namespace chain65
