// An output that names an existing file: written beside it and moved into
// place when closed, so that the file stays whole while the run may still
// read it, and never replaced when the run did read it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "host/host.h"
#include "test_support.h"

namespace chain65 {
namespace {

namespace fs = std::filesystem;

class OutputReplacement : public ::testing::Test {
protected:
  fs::path dir = testing::scratch_directory();
  StringConsole console;
  std::unique_ptr<Host> host = std::make_unique<Host>(console, dir.string());

  ~OutputReplacement() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string bytes_of(const std::string &name) {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::set<std::string> names() {
    std::set<std::string> found;
    for (const fs::directory_entry &e : fs::directory_iterator(dir))
      found.insert(e.path().filename().string());
    return found;
  }
  // Creates `name` through the host and writes `bytes` to it, leaving it open.
  int write(const std::string &name, const std::string &bytes) {
    int fd = -1;
    EXPECT_EQ(host->create_for_writing(name, fd), 0);
    EXPECT_EQ(host->write_all(fd, bytes), 0);
    return fd;
  }
};

TEST_F(OutputReplacement, TheFileStaysWholeUntilTheNewOneIsClosed) {
  testing::write_file(dir / "M.ASM", " RTS\r\n");
  ASSERT_EQ(::chmod((dir / "M.ASM").c_str(), 0640), 0);
  const int fd = write("M.ASM", "new");
  EXPECT_EQ(bytes_of("M.ASM"), " RTS\r\n");
  EXPECT_EQ(host->file_id(fd), host->file_id("M.ASM")); // the file it replaces
  ASSERT_EQ(host->close_file(fd), 0);
  EXPECT_EQ(bytes_of("M.ASM"), "new");
  EXPECT_EQ(fs::status(dir / "M.ASM").permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(names(), std::set<std::string>{"M.ASM"});
}

TEST_F(OutputReplacement, AFileTheRunReadIsNeverReplaced) {
  testing::write_file(dir / "M.ASM", " RTS\r\n");
  int in = -1;
  ASSERT_EQ(host->open_for_reading("m.asm", in), 0); // found ignoring case
  ASSERT_EQ(host->close_file(in), 0);
  const int fd = write("M.ASM", "new");
  ASSERT_EQ(host->close_file(fd), 0);
  EXPECT_EQ(bytes_of("M.ASM"), " RTS\r\n");
  EXPECT_EQ(names(), std::set<std::string>{"M.ASM"});
}

// A run that ends early leaves its outputs to the host's end, their
// descriptors closed past it.
TEST_F(OutputReplacement, AnOutputLeftOpenTakesItsPlaceAtTheHostsEnd) {
  testing::write_file(dir / "P.obj", "old");
  const int fd = write("P.obj", "");
  release_file(fd);
  EXPECT_EQ(bytes_of("P.obj"), "old");
  host.reset();
  EXPECT_EQ(bytes_of("P.obj"), "");
  EXPECT_EQ(names(), std::set<std::string>{"P.obj"});
}

// Links are written where they lead, a new file written where it is.
TEST_F(OutputReplacement, LinksAndNewFilesAreWrittenInPlace) {
  testing::write_file(dir / "REAL.lst", "old");
  fs::create_symlink("REAL.lst", dir / "LINK.lst");
  fs::create_hard_link(dir / "REAL.lst", dir / "HARD.lst");
  ASSERT_EQ(host->close_file(write("LINK.lst", "via link")), 0);
  EXPECT_TRUE(fs::is_symlink(dir / "LINK.lst"));
  EXPECT_EQ(bytes_of("HARD.lst"), "via link");
  ASSERT_EQ(host->close_file(write("HARD.lst", "via hard link")), 0);
  EXPECT_EQ(bytes_of("REAL.lst"), "via hard link");
  ASSERT_EQ(host->close_file(write("NEW.obj", "new")), 0);
  EXPECT_EQ(bytes_of("NEW.obj"), "new");
  EXPECT_EQ(names(), (std::set<std::string>{"HARD.lst", "LINK.lst", "NEW.obj", "REAL.lst"}));
}

} // namespace
} // namespace chain65
