// The disassembler's sources assembled by the built chain65 give the image
// again, byte for byte: random images of every size and place, images made
// of instructions with the operands that need names, and images that run
// past the assembler's tables for one file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "disasm/disassembler.h"
#include "isa/instruction_table.h"

namespace chain65 {
namespace {

namespace fs = std::filesystem;

using Image = std::vector<std::uint8_t>;

// The assembler's largest object file.
constexpr std::size_t largest_object = 22272;

// A scratch folder with optable.dat, removed with everything in it at the end.
struct Scratch {
  fs::path path;
  Scratch() {
    std::random_device random;
    path = fs::temp_directory_path() / ("chain65-disasm-" + std::to_string(random()));
    fs::create_directories(path);
    fs::copy_file(CHAIN65_OPTABLE, path / "optable.dat");
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

std::string read_file(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The start of a long source, for a failure's message.
std::string opening(const std::string &source) {
  return source.size() > 3000 ? source.substr(0, 3000) + "...\n" : source;
}

// Empty when chain65 assembles the disassembly of `image` at `load` into
// `image`; else what went wrong, with the source.
std::string round_trip(const Scratch &scratch, const Image &image, std::uint16_t load) {
  const std::string source = disassemble_image(image, load);
  // The assembler reads 80 characters of a line.
  for (std::size_t at = 0, end; at < source.size(); at = end + 1) {
    end = source.find('\n', at);
    if (end - at > 72)
      return "a line of " + std::to_string(end - at) +
             " characters: " + source.substr(at, end - at);
  }
  std::ofstream(scratch.path / "D.asm", std::ios::binary) << source;
  fs::remove(scratch.path / "D.obj");
  const std::string command = "cd '" + scratch.path.string() + "' && ulimit -f 10000 && '" +
                              CHAIN65_BINARY + "' D </dev/null >console.txt 2>&1";
  if (std::system(command.c_str()) != 0)
    return "chain65 failed:\n" + read_file(scratch.path / "console.txt") + opening(source);
  const std::string object = read_file(scratch.path / "D.obj");
  if (object != std::string(image.begin(), image.end()))
    return "other bytes (" + std::to_string(object.size()) + " of " + std::to_string(image.size()) +
           "):\n" + source;
  return {};
}

Image random_bytes(std::mt19937 &random, std::size_t size) {
  Image image(size);
  for (auto &byte : image)
    byte = static_cast<std::uint8_t>(random());
  return image;
}

// Documented instructions whose operands are often of the kinds the
// language writes only through names: a high byte of 0, pointers, branches.
Image random_instructions(std::mt19937 &random, std::size_t count) {
  Image image;
  while (count-- > 0) {
    std::uint8_t opcode;
    do
      opcode = static_cast<std::uint8_t>(random());
    while (opcode_info(opcode).bytes == 0);
    image.push_back(opcode);
    for (int i = 1; i < opcode_info(opcode).bytes; ++i)
      image.push_back(static_cast<std::uint8_t>(i == 2 && random() % 2 ? 0 : random()));
  }
  return image;
}

TEST(DisassemblyRoundTrip, RandomImagesOfEverySizeAndPlace) {
  Scratch scratch;
  std::mt19937 random(6502);
  for (int round = 0; round < 120; ++round) {
    const std::size_t size = round < 16    ? static_cast<std::size_t>(round)
                             : round < 110 ? 1 + random() % 3000
                                           : 1 + random() % largest_object;
    const Image image = random_bytes(random, size);
    const auto load = static_cast<std::uint16_t>(random());
    ASSERT_EQ(round_trip(scratch, image, load), "") << "round " << round << " at " << load;
  }
}

TEST(DisassemblyRoundTrip, ImagesAtTheEndsOfTheAddressSpace) {
  Scratch scratch;
  std::mt19937 random(65);
  for (int round = 0; round < 40; ++round) {
    const std::size_t size = 1 + random() % 600;
    const Image image = random_bytes(random, size);
    // Ending at $FFFF, starting at $0000, or running past $FFFF on to $0000.
    const std::uint16_t load = round % 3 == 0   ? static_cast<std::uint16_t>(0x10000 - size)
                               : round % 3 == 1 ? 0
                                                : static_cast<std::uint16_t>(0x10000 - size / 2);
    ASSERT_EQ(round_trip(scratch, image, load), "") << "round " << round;
  }
}

TEST(DisassemblyRoundTrip, EveryOpcodeWithEachKindOfOperand) {
  Scratch scratch;
  const std::uint8_t operands[][2] = {{0x00, 0x00}, {0x12, 0x00}, {0xFF, 0x00},
                                      {0x34, 0x12}, {0xFF, 0xFF}, {0x80, 0x7F}};
  for (const auto &operand : operands) {
    Image image;
    for (int opcode = 0; opcode < 256; ++opcode) {
      image.push_back(static_cast<std::uint8_t>(opcode));
      for (int i = 1; i < opcode_info(static_cast<std::uint8_t>(opcode)).bytes; ++i)
        image.push_back(operand[i - 1]);
    }
    for (const std::uint16_t load : {0x0000, 0x0200, 0xC000})
      ASSERT_EQ(round_trip(scratch, image, load), "") << int{operand[0]} << " at " << load;
  }
}

TEST(DisassemblyRoundTrip, InstructionsWithNamedOperands) {
  Scratch scratch;
  std::mt19937 random(1975);
  for (int round = 0; round < 40; ++round) {
    const Image image = random_instructions(random, 1 + random() % 1200);
    if (image.size() > largest_object)
      continue;
    const auto load = static_cast<std::uint16_t>(random() % (0x10000 - image.size()));
    ASSERT_EQ(round_trip(scratch, image, load), "") << "round " << round;
  }
}

// More branches, forward names and pointers than one file of the assembler
// can take: the disassembly writes the rest as DC.
TEST(DisassemblyRoundTrip, PastTheAssemblersTables) {
  Scratch scratch;
  std::mt19937 random(8);
  Image branches, words, vectors, pointers;
  for (int i = 0; i < 1500; ++i) {
    branches.insert(branches.end(), {0xD0, static_cast<std::uint8_t>(random())});
    words.insert(words.end(), {0xAD, static_cast<std::uint8_t>(i), 0x00});
    vectors.insert(vectors.end(),
                   {0x6C, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)});
    pointers.insert(pointers.end(), {0xB1, static_cast<std::uint8_t>(i)});
  }
  // Jumps forward to instruction starts: each a label and a fix-up.
  Image jumps;
  for (int i = 0; i < 1500; ++i) {
    const auto target = static_cast<std::uint16_t>(0x1000 + 3 * (i + 1));
    jumps.insert(jumps.end(),
                 {0x4C, static_cast<std::uint8_t>(target), static_cast<std::uint8_t>(target >> 8)});
  }
  for (const Image *image : {&branches, &words, &vectors, &pointers, &jumps})
    ASSERT_EQ(round_trip(scratch, *image, 0x1000), "");
}

} // namespace
} // namespace chain65
