// The console of a run: standard input, standard output and standard error
// as byte streams. The assembler reads the dialogue's answers (and a source
// with an empty name) from it and writes every console message, and a listing
// or object file with an empty name, to it; standard error carries only what
// the command-line options ask for. Tests and fuzzers substitute strings.
#pragma once

#include <cstddef>
#include <string>

namespace chain65 {

class Console {
public:
  virtual ~Console() = default;
  // Reads up to n bytes; returns the count, 0 at the end of the input, -1 on failure.
  virtual long read(char *buffer, std::size_t n) = 0;
  // Writes all n bytes; returns false when the system refused or stored fewer.
  virtual bool write(const char *buffer, std::size_t n) = 0;
  // Writes n bytes to standard error; a console without one drops them.
  virtual void write_error(const char *, std::size_t) {}
};

// The process's own standard input and output.
class StandardConsole final : public Console {
public:
  long read(char *buffer, std::size_t n) override;
  bool write(const char *buffer, std::size_t n) override;
  void write_error(const char *buffer, std::size_t n) override;
};

// A console fed from a string, collecting its output in another. Tests and
// fuzzers may derive from it to watch what is written.
class StringConsole : public Console {
public:
  explicit StringConsole(std::string input = {}) : input_(std::move(input)) {}
  long read(char *buffer, std::size_t n) override;
  bool write(const char *buffer, std::size_t n) override;
  void write_error(const char *buffer, std::size_t n) override { errors_.append(buffer, n); }
  const std::string &output() const { return output_; }
  const std::string &errors() const { return errors_; }

private:
  std::string input_;
  std::size_t pos_ = 0;
  std::string output_;
  std::string errors_;
};

} // namespace chain65
