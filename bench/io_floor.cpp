// The file work of one chain65 run and nothing else, for the benchmark's
// "io" rows: reads optable.dat and every source file whole, then creates the
// object and listing files (emptied when they exist, as chain65 does) and
// writes as many bytes as chain65 wrote into NAME.obj and NAME.lst (NAME is
// main unless given), in 64 KiB pieces (chain65 writes in such pieces and
// reads in 16 KiB ones: the floor reads each file in one call). Run in a
// directory after chain65 has run there once:
//
//   io_floor files.txt [NAME]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// One piece of 64 KiB for every read and write.
char buffer[1 << 16];

// Reads the file to its end, keeping its text in *text when text is given;
// false when it cannot be opened or read. A source is only read: keeping it
// would add work that chain65 does not do.
bool read_file(const std::string &name, std::string *text = nullptr) {
  int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0)
    return false;
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    if (text != nullptr)
      text->append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return n == 0;
}

bool write_like(const char *model, const char *name, std::size_t piece) {
  struct stat st;
  if (::stat(model, &st) != 0)
    return false;
  int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0)
    return false;
  std::size_t left = static_cast<std::size_t>(st.st_size);
  while (left > 0) {
    std::size_t n = left < piece ? left : piece;
    if (::write(fd, buffer, n) != static_cast<ssize_t>(n))
      return false;
    left -= n;
  }
  return ::close(fd) == 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: io_floor files.txt [NAME]\n");
    return 2;
  }
  const std::string name = argc == 3 ? argv[2] : "main";
  std::string list;
  // Read without iostreams, whose start-up would count as the floor's.
  bool ok = read_file(argv[1], &list) && read_file("optable.dat");
  for (std::size_t at = 0; at < list.size();) {
    std::size_t end = list.find('\n', at);
    if (end == std::string::npos)
      end = list.size();
    ok = read_file(list.substr(at, end - at)) && ok;
    at = end + 1;
  }
  ok = write_like((name + ".obj").c_str(), "io-floor.obj", sizeof buffer) && ok;
  ok = write_like((name + ".lst").c_str(), "io-floor.lst", sizeof buffer) && ok;
  return ok ? 0 : 1;
}
