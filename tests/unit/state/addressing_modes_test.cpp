// Operand byte counts by addressing-mode code, the codes between and
// around them included.
#include <gtest/gtest.h>

#include "state/addressing_modes.h"

namespace chain65 {
namespace {

TEST(AddressingModes, OperandBytesByCode) {
  for (int code = -32768; code <= 32767; ++code) {
    int expected = 0;
    switch (code) {
    case -8:
    case -4:
    case 0:
    case 8:
    case 12:
    case 99:
      expected = 1;
      break;
    case 4:
    case 16:
    case 20:
    case 36:
      expected = 2;
      break;
    }
    ASSERT_EQ(operand_bytes(Int16(code)), expected) << code;
  }
}

} // namespace
} // namespace chain65
