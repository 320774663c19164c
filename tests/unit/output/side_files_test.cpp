// The make rule of --deps: names as make reads them, and the optable.dat
// that was read, the installed one too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/run_end.h"
#include "run_support.h"

namespace chain65 {
namespace {

using testing::ScratchRun;

TEST(DependencyRule, EscapesNamesForMake) {
  ScratchRun run;
  run.write("A$B#.asm", " RTS\r\n");
  auto outcome = run.run({"--deps=rule.d", "A$B#"});
  ASSERT_EQ(outcome.status, success_status);
  // Unescaped, make would take $B as a variable and # as the start of a comment. The rules without
  // prerequisites keep make from stopping when a listed input has since been deleted or renamed.
  EXPECT_EQ(run.read("rule.d"), "A$$B\\#.obj A$$B\\#.lst: A$$B\\#.asm optable.dat\n"
                                "\nA$$B\\#.asm:\n"
                                "\noptable.dat:\n");
}

TEST(DependencyRule, NamesTheInstalledOpcodeTable) {
  ScratchRun run;
  run.write("P.asm", " RTS\r\n");
  const std::filesystem::path bin = run.dir / "my tree" / "bin";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(run.dir / "my tree" / "share" / "chain65");
  std::filesystem::copy_file(run.dir / "optable.dat",
                             run.dir / "my tree" / "share" / "chain65" / "optable.dat");
  // The directory's own table would be read first, and the rule would then name plain optable.dat.
  run.remove("optable.dat");
  auto outcome = run.run({"--deps=P.d", "P"}, {}, bin.string() + "/");
  ASSERT_EQ(outcome.status, success_status);
  // The comparison is by text, so the ".." has to stay in the path unresolved.
  std::string table = bin.string() + "/../share/chain65/optable.dat";
  std::string escaped;
  // A bare blank separates names in make, so "my tree" would become two prerequisites.
  for (char c : table)
    escaped += c == ' ' ? std::string("\\ ") : std::string(1, c);
  EXPECT_EQ(run.read("P.d"), "P.obj P.lst: P.asm " + escaped + "\n\nP.asm:\n\n" + escaped + ":\n");
}

} // namespace
} // namespace chain65
