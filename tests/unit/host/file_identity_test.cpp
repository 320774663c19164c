// Which names and descriptors the host takes for one file: the identity of a
// file read as a source, and where a name leads for the refusals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/host.h"
#include "test_support.h"

namespace chain65 {
namespace {

class FileIdentity : public ::testing::Test {
protected:
  std::filesystem::path dir = testing::scratch_directory();
  StringConsole console;
  Host host{console, dir.string()};

  ~FileIdentity() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  int open(const std::string &name) { return ::open((dir / name).c_str(), O_RDONLY); }
  // Changes the status of `name` until its change time is surely later than
  // the one in `before`.
  void change_status(const std::string &name, const struct stat &before) {
    const std::string path = (dir / name).string();
    struct stat after;
    do {
      ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
      ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
      ASSERT_EQ(::stat(path.c_str(), &after), 0);
    } while (after.st_ctim.tv_sec == before.st_ctim.tv_sec &&
             after.st_ctim.tv_nsec == before.st_ctim.tv_nsec);
  }
};

// A file whose change time moved is another file to the source check: a new
// file that takes over the inode of a deleted one looks exactly so.
TEST_F(FileIdentity, ASourceIsKnownByDeviceInodeAndChangeTime) {
  testing::write_file(dir / "A.ASM", " RTS\r\n");
  const int fd = open("A.ASM");
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(host.first_reading_as_source(fd));
  EXPECT_FALSE(host.first_reading_as_source(fd));
  // A change time surely later than the one recorded.
  struct stat before;
  ASSERT_EQ(::fstat(fd, &before), 0);
  ASSERT_NO_FATAL_FAILURE(change_status("A.ASM", before));
  EXPECT_TRUE(host.first_reading_as_source(fd));
  ::close(fd);
}

// A source opened through the host is known by its status at the open (the
// open asks for it already): a file changed and opened again is a new one,
// one opened again unchanged is not.
TEST_F(FileIdentity, ASourceOpenedThroughTheHostIsKnownAsItWasOpened) {
  testing::write_file(dir / "A.ASM", " RTS\r\n");
  int fd = -1;
  ASSERT_EQ(host.open_for_reading("A.ASM", fd), 0);
  EXPECT_TRUE(host.first_reading_as_source(fd));
  struct stat before;
  ASSERT_EQ(::fstat(fd, &before), 0);
  ASSERT_EQ(host.close_file(fd), 0);
  ASSERT_EQ(host.open_for_reading("A.ASM", fd), 0);
  EXPECT_FALSE(host.first_reading_as_source(fd));
  ASSERT_EQ(host.close_file(fd), 0);
  ASSERT_NO_FATAL_FAILURE(change_status("A.ASM", before));
  ASSERT_EQ(host.open_for_reading("A.ASM", fd), 0);
  EXPECT_TRUE(host.first_reading_as_source(fd));
  ASSERT_EQ(host.close_file(fd), 0);
}

// The host asks the system for a descriptor's file once; a number the
// system hands out again, after a close through the host or past it, is
// the new file's.
TEST_F(FileIdentity, ADescriptorIsTheFileItWasOpenedOn) {
  testing::write_file(dir / "A.ASM", " RTS\r\n");
  testing::write_file(dir / "B.ASM", " NOP\r\n");
  int a = -1;
  ASSERT_EQ(host.open_for_reading("A.ASM", a), 0);
  EXPECT_TRUE(host.file_id(a).known);
  EXPECT_EQ(host.file_id(a), host.file_id("A.ASM"));
  ASSERT_EQ(host.close_file(a), 0);
  EXPECT_FALSE(host.file_id(a).known); // a closed descriptor has no file

  int b = -1;
  ASSERT_EQ(host.open_for_reading("B.ASM", b), 0);
  EXPECT_EQ(b, a); // the lowest free number: the check below is of reuse
  EXPECT_EQ(host.file_id(b), host.file_id("B.ASM"));
  release_file(b); // closed past the host, as a run that ended early does

  int c = -1;
  ASSERT_EQ(host.create_for_writing("C.OBJ", c), 0);
  EXPECT_EQ(c, b);
  EXPECT_TRUE(host.file_id(c).known);
  EXPECT_EQ(host.file_id(c), host.file_id("C.OBJ"));
  EXPECT_FALSE(host.file_id(c) == host.file_id("B.ASM"));
  // The file stays the one open even when its name goes elsewhere.
  const FileId created = host.file_id(c);
  std::filesystem::rename(dir / "A.ASM", dir / "C.OBJ");
  EXPECT_EQ(host.file_id(c), created);
  EXPECT_FALSE(host.file_id("C.OBJ") == created);
  ASSERT_EQ(host.close_file(c), 0);
}

TEST_F(FileIdentity, NamesLeadWhereTheyPointBeforeTheFileExists) {
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_symlink("H.OBJ", dir / "LINK");
  std::filesystem::create_symlink("sub/../H.OBJ", dir / "ROUND");
  EXPECT_TRUE(host.same_file("H.OBJ", "./H.OBJ"));
  EXPECT_TRUE(host.same_file("H.OBJ", "sub/../H.OBJ"));
  EXPECT_TRUE(host.same_file("LINK", "H.OBJ")); // a dangling link
  EXPECT_TRUE(host.same_file("ROUND", "LINK")); // two links to one place
  EXPECT_FALSE(host.same_file("H.OBJ", "H.LST"));
  EXPECT_FALSE(host.same_file("H.OBJ", "sub/H.OBJ"));
  EXPECT_FALSE(host.same_file("H.OBJ", "h.obj")); // created as written
  testing::write_file(dir / "H.OBJ", "");
  EXPECT_TRUE(host.same_file("LINK", "./H.OBJ"));
  EXPECT_FALSE(host.same_file("LINK", "H.LST"));
}

} // namespace
} // namespace chain65
