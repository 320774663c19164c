// libFuzzer target: the disassembler on arbitrary images. The input's first
// two bytes are the load address, the rest the image.
//
// Checked beyond the sanitizers: the source ends with END, no line is longer
// than 72 characters (the assembler reads 80), and every instruction's trace
// text is a line of its own. The label file reader takes the same bytes as a
// label file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "disasm/disassembler.h"

using namespace chain65;

namespace {

void check(bool holds) {
  if (!holds)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 2)
    return 0;
  const auto load = static_cast<std::uint16_t>(data[0] | data[1] << 8);
  const std::vector<std::uint8_t> image(data + 2, data + size);
  const std::string source = disassemble_image(image, load);
  check(std::string_view(source).ends_with("         END\n"));
  for (std::size_t at = 0, end; at < source.size(); at = end + 1) {
    end = source.find('\n', at);
    check(end != std::string::npos && end - at <= 72);
  }
  const AddressNames names =
      parse_vice_labels(std::string_view(reinterpret_cast<const char *>(data), size));
  for (std::size_t i = 0; i < image.size(); ++i) {
    const std::uint8_t bytes[3] = {image[i], i + 1 < image.size() ? image[i + 1] : std::uint8_t{0},
                                   i + 2 < image.size() ? image[i + 2] : std::uint8_t{0}};
    const std::string text = instruction_text(bytes, static_cast<std::uint16_t>(load + i), names);
    check(!text.empty() && text.find('\n') == std::string::npos);
  }
  return 0;
}
