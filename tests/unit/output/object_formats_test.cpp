// The object formats on small images, each file written out here from the
// format's own definition (record layouts, checksums worked out by hand):
// three bytes, an empty image, a byte at $FFFF, an image that wraps past
// $FFFF, and the images that just fill and just overflow one record.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "output/object_formats.h"

namespace chain65 {
namespace {

struct FormatCase {
  const char *name;
  ObjectFormat format;
  std::vector<std::uint8_t> image;
  std::uint16_t load_address;
  std::string file;
};

std::ostream &operator<<(std::ostream &out, const FormatCase &c) {
  return out << c.name;
}

std::string bytes(std::initializer_list<unsigned> list) {
  std::string out;
  for (unsigned b : list)
    out += static_cast<char>(b);
  return out;
}

// 0, 1, 2, ... n - 1.
std::vector<std::uint8_t> counting(std::size_t n) {
  std::vector<std::uint8_t> image(n);
  std::iota(image.begin(), image.end(), std::uint8_t{0});
  return image;
}

const std::vector<std::uint8_t> lda_rts = {0xA9, 0x01, 0x60};
const std::string srec_header = "S00600004844521B\n";
const std::string hex_0_to_17 = "000102030405060708090A0B0C0D0E0F1011121314151617";
const std::string hex_0_to_1f = hex_0_to_17 + "18191A1B1C1D1E1F";

class FileBytes : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FileBytes, AreTheFormatsOwn) {
  const FormatCase &c = GetParam();
  EXPECT_EQ(object_format(c.format).file_bytes(c.image, c.load_address), c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileBytes,
    ::testing::Values(
        // LDA #$01 / RTS at $C000.
        FormatCase{"bin", ObjectFormat::bin, lda_rts, 0xC000, bytes({0xA9, 0x01, 0x60})},
        FormatCase{"prg", ObjectFormat::prg, lda_rts, 0xC000,
                   bytes({0x00, 0xC0, 0xA9, 0x01, 0x60})},
        FormatCase{"ihex", ObjectFormat::ihex, lda_rts, 0xC000, ":03C00000A9016033\n:00000001FF\n"},
        FormatCase{"mos", ObjectFormat::mos, lda_rts, 0xC000,
                   ";03C000A9016001CD\r\n;0000010001\r\n"},
        FormatCase{"srec", ObjectFormat::srec, lda_rts, 0xC000,
                   srec_header + "S106C000A901602F\nS5030001FB\nS903C0003C\n"},
        FormatCase{"xex", ObjectFormat::xex, lda_rts, 0xC000,
                   bytes({0xFF, 0xFF, 0x00, 0xC0, 0x02, 0xC0, 0xA9, 0x01, 0x60})},
        FormatCase{"apple2", ObjectFormat::apple2, lda_rts, 0xC000,
                   bytes({0x00, 0xC0, 0x03, 0x00, 0xA9, 0x01, 0x60})},

        // No bytes: only the record formats' closing records, and the PRG's
        // address; S9 then names $0000. XEX and Apple II files are empty.
        FormatCase{"empty_bin", ObjectFormat::bin, {}, 0xC000, ""},
        FormatCase{"empty_prg", ObjectFormat::prg, {}, 0xC000, bytes({0x00, 0xC0})},
        FormatCase{"empty_ihex", ObjectFormat::ihex, {}, 0xC000, ":00000001FF\n"},
        FormatCase{"empty_mos", ObjectFormat::mos, {}, 0xC000, ";0000000000\r\n"},
        FormatCase{
            "empty_srec", ObjectFormat::srec, {}, 0xC000, srec_header + "S5030000FC\nS9030000FC\n"},
        FormatCase{"empty_xex", ObjectFormat::xex, {}, 0xC000, ""},
        FormatCase{"empty_apple2", ObjectFormat::apple2, {}, 0xC000, ""},

        // One byte at $FFFF, the last address.
        FormatCase{"ffff_ihex", ObjectFormat::ihex, {0x42}, 0xFFFF, ":01FFFF0042BF\n:00000001FF\n"},
        FormatCase{
            "ffff_mos", ObjectFormat::mos, {0x42}, 0xFFFF, ";01FFFF420241\r\n;0000010001\r\n"},
        FormatCase{"ffff_srec",
                   ObjectFormat::srec,
                   {0x42},
                   0xFFFF,
                   srec_header + "S104FFFF42BB\nS5030001FB\nS903FFFFFE\n"},
        FormatCase{"ffff_xex",
                   ObjectFormat::xex,
                   {0x42},
                   0xFFFF,
                   bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x42})},
        FormatCase{"ffff_apple2",
                   ObjectFormat::apple2,
                   {0x42},
                   0xFFFF,
                   bytes({0xFF, 0xFF, 0x01, 0x00, 0x42})},

        // $FFFE, $FFFF, then $0000: a record ends at $FFFF, the next run
        // starts at $0000; the flat formats keep one header.
        FormatCase{"wrap_ihex",
                   ObjectFormat::ihex,
                   {1, 2, 3},
                   0xFFFE,
                   ":02FFFE000102FE\n:0100000003FC\n:00000001FF\n"},
        FormatCase{"wrap_mos",
                   ObjectFormat::mos,
                   {1, 2, 3},
                   0xFFFE,
                   ";02FFFE01020202\r\n;010000030004\r\n;0000020002\r\n"},
        FormatCase{"wrap_srec",
                   ObjectFormat::srec,
                   {1, 2, 3},
                   0xFFFE,
                   srec_header + "S105FFFE0102FA\nS104000003F8\nS5030002FA\nS903FFFEFF\n"},
        FormatCase{"wrap_xex",
                   ObjectFormat::xex,
                   {1, 2, 3},
                   0xFFFE,
                   bytes({0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 1, 2, 0x00, 0x00, 0x00, 0x00, 3})},
        FormatCase{"wrap_apple2",
                   ObjectFormat::apple2,
                   {1, 2, 3},
                   0xFFFE,
                   bytes({0xFE, 0xFF, 0x03, 0x00, 1, 2, 3})},
        FormatCase{"wrap_prg", ObjectFormat::prg, {1, 2, 3}, 0xFFFE, bytes({0xFE, 0xFF, 1, 2, 3})},

        // Records: 32 bytes of Intel HEX and S-record data, 24 of MOS.
        FormatCase{"ihex_one_full_record", ObjectFormat::ihex, counting(32), 0x1000,
                   ":20100000" + hex_0_to_1f + "E0\n:00000001FF\n"},
        FormatCase{"ihex_one_more", ObjectFormat::ihex, counting(33), 0x1000,
                   ":20100000" + hex_0_to_1f + "E0\n:0110200020AF\n:00000001FF\n"},
        FormatCase{"srec_one_full_record", ObjectFormat::srec, counting(32), 0x1000,
                   srec_header + "S1231000" + hex_0_to_1f + "DC\nS5030001FB\nS9031000EC\n"},
        FormatCase{"srec_one_more", ObjectFormat::srec, counting(33), 0x1000,
                   srec_header + "S1231000" + hex_0_to_1f +
                       "DC\nS104102020AB\nS5030002FA\nS9031000EC\n"},
        FormatCase{"mos_one_full_record", ObjectFormat::mos, counting(24), 0x1000,
                   ";181000" + hex_0_to_17 + "013C\r\n;0000010001\r\n"},
        FormatCase{"mos_one_more", ObjectFormat::mos, counting(25), 0x1000,
                   ";181000" + hex_0_to_17 + "013C\r\n;011018180041\r\n;0000020002\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormatTable, NamesEachFormatOnceInItsOwnPlace) {
  EXPECT_EQ(object_format_names(), "bin, prg, ihex, mos, srec, xex, apple2");
  for (const ObjectFormatEntry &entry : object_formats()) {
    EXPECT_EQ(&object_format(entry.format), &entry) << entry.name;
    EXPECT_EQ(find_object_format(entry.name), &entry) << entry.name;
  }
  EXPECT_EQ(find_object_format("IHEX"), nullptr);
  EXPECT_EQ(find_object_format(""), nullptr);
  EXPECT_EQ(find_object_format("hex"), nullptr);
}

// A MOS record's checksum is 16 bits wide: 24 bytes of $FF sum past $FF.
TEST(MosHex, TheChecksumKeepsSixteenBits) {
  const std::vector<std::uint8_t> image(24, 0xFF);
  const std::string file = object_format(ObjectFormat::mos).file_bytes(image, 0xFFE8);
  // 0x18 + 0xFF + 0xE8 + 24 * 0xFF = 0x19E7
  EXPECT_EQ(file.substr(0, 7), ";18FFE8");
  EXPECT_EQ(file.substr(7 + 48, 6), "19E7\r\n");
}

} // namespace
} // namespace chain65
