// The protocol layer's edges: message framing over reads of any size, the
// file: URIs of paths, and text between UTF-8 and the source's Latin-1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/framing.h"
#include "lsp/server.h"

namespace chain65::lsp {
namespace {

// A console that hands its input over `step` bytes at a time.
class DrippingConsole final : public Console {
public:
  DrippingConsole(std::string input, std::size_t step) : input_(std::move(input)), step_(step) {}
  // Hands over the least of what is asked for, the step and what is left: with step 7 and 3 bytes
  // remaining it gives 3. Once the input is used up the count is 0, which ends the reading.
  long read(char *buffer, std::size_t n) override {
    const std::size_t count = std::min({n, step_, input_.size() - pos_});
    input_.copy(buffer, count, pos_);
    pos_ += count;
    return static_cast<long>(count);
  }
  // Output is dropped and reported as written; these tests only read.
  bool write(const char *, std::size_t) override { return true; }

private:
  std::string input_;
  std::size_t step_;
  std::size_t pos_ = 0;
};

// Collects bodies until the reader reports its end. A malformed message is counted and reading
// goes on after it; the count starts again from zero with each call.
std::vector<std::string> bodies_of(const std::string &input, std::size_t step, int &malformed) {
  DrippingConsole console(input, step);
  MessageReader reader(console);
  std::vector<std::string> bodies;
  std::string body;
  malformed = 0;
  for (;;) {
    const MessageReader::Result r = reader.next(body);
    if (r == MessageReader::Result::end)
      return bodies;
    if (r == MessageReader::Result::malformed)
      ++malformed;
    else
      bodies.push_back(body);
  }
}

TEST(Framing, ReadsBodiesWhateverTheReadsCutThem) {
  // Five messages follow one another: the second has its header in lower case with extra blanks
  // and a further field, the third has no length, the fourth an empty body. The last body is 10
  // bytes but 9 characters long, so a length counted in characters would cut it.
  const std::string input = frame("{\"a\":1}") + "content-length:  3 \r\nX-Other: y\r\n\r\n[2]" +
                            "Content-Type: text\r\n\r\n" + frame("") +
                            frame("{\"c\":\"\xC3\xA9\"}");
  // Step 1 splits every header and line end between reads, while 4096 exceeds the whole input, so
  // one read may carry several messages.
  for (std::size_t step : {1u, 2u, 7u, 4096u}) {
    int malformed = 0;
    const std::vector<std::string> bodies = bodies_of(input, step, malformed);
    EXPECT_EQ(bodies, (std::vector<std::string>{"{\"a\":1}", "[2]", "", "{\"c\":\"\xC3\xA9\"}"}))
        << step;
    EXPECT_EQ(malformed, 1) << step; // the header without a length
  }
}

TEST(Framing, EndsAtACutBodyOrOneTooLarge) {
  int malformed = 0;
  // Ten bytes are announced and five arrive: the partial body is not handed on.
  EXPECT_TRUE(bodies_of("Content-Length: 10\r\n\r\nshort", 3, malformed).empty());
  EXPECT_TRUE(bodies_of("Content-Length: 99999999999\r\n\r\n{}", 3, malformed).empty());
  // A length that is no number costs only its own message; the one after it is still read.
  EXPECT_EQ(bodies_of("Content-Length: x\r\n\r\n" + frame("{}"), 3, malformed).size(), 1u);
  EXPECT_EQ(malformed, 1);
}

TEST(Uris, ArePathsPercentEncoded) {
  struct Case {
    const char *uri;
    const char *path;
  };
  // An empty path stands for a URI that names no local file: another scheme, another host or an
  // encoded zero byte. Before a drive letter the leading slash is dropped.
  for (const Case &c : std::initializer_list<Case>{{"file:///home/a%20b/X.ASM", "/home/a b/X.ASM"},
                                                   {"file://localhost/tmp/p.asm", "/tmp/p.asm"},
                                                   {"file:///C:/dos/P.ASM", "C:/dos/P.ASM"},
                                                   {"untitled:Untitled-1", ""},
                                                   {"file://elsewhere/tmp/p.asm", ""},
                                                   {"file:///a%00b", ""}})
    EXPECT_EQ(path_of_uri(c.uri), c.path) << c.uri;
  // The characters %, # and ? have a meaning of their own in a URI, so they survive the round trip
  // only if they are encoded.
  for (const char *path : {"/home/a b/X.ASM", "/tmp/100%/\xE9t\xE9.asm", "/x#y?z"})
    EXPECT_EQ(path_of_uri(uri_of_path(path)), path) << path;
}

TEST(Text, IsLatin1InTheServiceAndUtf8OnTheWire) {
  std::string every;
  for (int c = 1; c < 256; ++c)
    every += static_cast<char>(c);
  // Bytes from 128 up take two bytes each in UTF-8, so the 255 characters become 127 + 2 * 128 =
  // 383 bytes in between.
  EXPECT_EQ(latin1_of_utf8(utf8_of_latin1(every)), every);
  EXPECT_EQ(utf8_of_latin1("caf\xE9"), "caf\xC3\xA9");
  // A character past U+00FF has no byte: it shows as '?', one per character.
  EXPECT_EQ(latin1_of_utf8("a\xE2\x82\xAC"
                           "b\xF0\x9F\x98\x80"
                           "c"),
            "a?b?c");
  EXPECT_EQ(latin1_of_utf8("\xC3"), "?"); // cut short
}

} // namespace
} // namespace chain65::lsp
