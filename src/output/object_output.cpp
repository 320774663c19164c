/*
 * Sends the image to the object file, closes both output files and only then reports success on
 * the console, since a failed write or close ends the run first.
 */
#include "output/object_output.h"

#include "state/assembler_state.h"

namespace chain65 {

void write_object_file(AssemblerState &st) {
  if (st.prg) {
    const char load_address[2] = {static_cast<char>(st.object_origin.low_byte()),
                                  static_cast<char>(st.object_origin.high_byte())};
    write_bytes(st.host, st.object_file, std::string_view(load_address, 2));
  }
  // object_end is the index of the last byte: 2 writes three bytes, while -1 writes none and makes
  // the summary say 0.
  if (st.object_end.value() >= 0) {
    const auto *bytes = reinterpret_cast<const char *>(st.object_code.data());
    write_bytes(st.host, st.object_file,
                std::string_view(bytes, static_cast<std::size_t>(st.object_end.value()) + 1));
  }
  close_file(st.host, st.object_file, IoPlace::close_object_file);
  close_file(st.host, st.list_file, IoPlace::close_list_file);
  end_line(st.host, st.console);
  write_text(st.host, st.console, "Successfully wrote ");
  write_number(st.host, st.console, st.object_end + 1);
  write_text(st.host, st.console, " bytes of object code.");
  end_line(st.host, st.console);
}

} // namespace chain65
