#include <gtest/gtest.h>

#include <string>

#include "fixups/replace_tables.h"
#include "test_support.h"

namespace chain65 {
namespace {

// Branch displacements measured from the displacement byte's own address.
class BranchPatch : public ::testing::Test {
protected:
  testing::StateFixture f;
  void SetUp() override {
    f.st.start_address = 0x1000;
    f.st.object_origin = 0x1000;
  }
  int patch(int target) {
    // The opcode at B = $1000 is object byte 0; its displacement is byte 1.
    patch_branch(f.st, 1, target);
    return f.st.object_code[1];
  }
};

TEST_F(BranchPatch, AcceptsMinus128ToPlus127) {
  EXPECT_EQ(patch(0x1000 + 129), 0x7F);
  EXPECT_EQ(patch(0x1000 - 126), 0x80);
  EXPECT_EQ(patch(0x1000), 0xFE);
  EXPECT_EQ(patch(0x1002), 0x00);
}

TEST_F(BranchPatch, TooFarReportsFourLinesThenStops) {
  int status = f.run_end_status([&] { patch(0x1082); });
  EXPECT_EQ(status, 1);
  const std::string expected = "Branch dist : 129\r\nstart_address : 4096\r\naddress : "
                               "4226\r\nobject_loc : 1\r\nBranch too far.\r\n";
  EXPECT_EQ(f.output().substr(0, expected.size()), expected);
  testing::StateFixture g;
  g.st.object_origin = 0x1000;
  EXPECT_EQ(g.run_end_status([&] { patch_branch(g.st, 1, 0x1000 - 127); }), 1);
}

TEST(BranchOrigin, WithoutOrgObjectByteZeroIsAddressZero) {
  testing::StateFixture f;
  patch_branch(f.st, 3, 0); // displacement byte at address 3: distance -3
  EXPECT_EQ(f.st.object_code[3], 0xFC);
}

} // namespace
} // namespace chain65
