#include "output/object_output.h"

#include "state/assembler_state.h"

namespace chain65 {

void write_object_file(AssemblerState &st, ObjectFormat format) {
  const ObjectImage image(st.object_code.data(),
                          static_cast<std::size_t>(st.object_end.value() + 1));
  // A file with nothing in it (an empty flat image) is left without a write.
  if (const std::string bytes = object_format(format).file_bytes(image, st.object_origin.bits());
      !bytes.empty())
    write_bytes(st.host, st.object_file, bytes);
  close_file(st.host, st.object_file, IoPlace::close_object_file);
  close_file(st.host, st.list_file, IoPlace::close_list_file);
  end_line(st.host, st.console);
  write_text(st.host, st.console, "Successfully wrote ");
  write_number(st.host, st.console, st.object_end + 1);
  write_text(st.host, st.console, " bytes of object code.");
  end_line(st.host, st.console);
}

} // namespace chain65
