// The runner's command line: the forms of an address and of the options
// with values, and where the program's own arguments begin.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "sim/sim_options.h"

namespace chain65 {
namespace {

TEST(ParseAddress, TakesHexDollarHexAndDecimalUpToFFFF) {
  // The empty optional marks refusal, so "0" and "$0" must give a present zero, not no value. The
  // limit is 65535: one more is refused in either base rather than wrapped to 0, and the 23-digit
  // case does the same for a number wider than 64 bits.
  const struct {
    const char *text;
    std::optional<std::uint16_t> value;
  } cases[] = {
      {"$C000", 0xC000},
      {"0xC000", 0xC000},
      {"0XffFF", 0xFFFF},
      {"49152", 0xC000},
      {"0", 0},
      {"$0", 0},
      {"65535", 0xFFFF},
      {"65536", std::nullopt},
      {"$10000", std::nullopt},
      {"", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"$G000", std::nullopt},
      {"12a", std::nullopt},
      {"-1", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(parse_address(c.text), c.value) << c.text;
}

// The parameters start at the first option; no program name stands before them.
SimOptions parse(std::vector<std::string> parameters) {
  std::FILE *err = std::tmpfile();
  const SimOptions options = parse_sim_options(parameters, err);
  std::fclose(err);
  return options;
}

// Turns the RunEnd that parse throws into its status. 0 means the line was accepted; an exception
// of another type passes through and fails the test.
int usage_error_of(std::vector<std::string> parameters) {
  try {
    parse(std::move(parameters));
  } catch (const RunEnd &end) {
    return end.status;
  }
  return 0;
}

TEST(ParseSimOptions, ValuesJoinedOrApartAndTheProgramsArguments) {
  // PROG, the first word that is neither an option nor an option's value, becomes the file. What
  // follows is handed on unread, so the second "-c" and a "--load" with the bad address "x" raise
  // no error.
  const SimOptions a =
      parse({"-x1000", "--load=$C000", "--start", "0xC003", "-c", "PROG", "-c", "--load", "x"});
  EXPECT_EQ(a.max_cycles, 1000u);
  EXPECT_EQ(a.load, 0xC000);
  EXPECT_EQ(a.start, 0xC003);
  EXPECT_TRUE(a.cycles);
  EXPECT_EQ(a.file, "PROG");
  EXPECT_EQ(a.arguments, (std::vector<std::string>{"-c", "--load", "x"}));
  // After "--" a leading dash no longer makes an option, so "-file" is the file name.
  const SimOptions b = parse({"--max-cycles", "5", "--", "-file"});
  EXPECT_EQ(b.max_cycles, 5u);
  EXPECT_EQ(b.file, "-file");
  EXPECT_TRUE(b.arguments.empty());
}

TEST(ParseSimOptions, WrongCommandLinesEndWithTheUsageStatus) {
  // The first two lines name no file. An empty value after "=" is refused, not filled from the
  // next word "P", and a cycle limit of 0 is refused too.
  for (const auto &parameters : std::vector<std::vector<std::string>>{{},
                                                                      {"-c"},
                                                                      {"--tracer", "P"},
                                                                      {"--labels"},
                                                                      {"--labels=", "P"},
                                                                      {"--map"},
                                                                      {"--map=", "P"},
                                                                      {"-x", "0", "P"},
                                                                      {"-x"},
                                                                      {"--load", "$G000", "P"},
                                                                      {"--prg", "--load", "1", "P"},
                                                                      {"--max-cycles=", "P"}})
    EXPECT_EQ(usage_error_of(parameters), usage_status) << testing::PrintToString(parameters);
}

} // namespace
} // namespace chain65
