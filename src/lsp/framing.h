// The base protocol of the Language Server Protocol: each message is a
// header of "Name: value" lines ended by CR LF, a blank line, and then a
// body of Content-Length bytes (JSON, UTF-8).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/console.h"

namespace chain65::lsp {

// The largest body read: a larger one ends the session, as no buffer of an
// editor comes near it.
inline constexpr std::size_t largest_body = 64u << 20;

class MessageReader {
public:
  explicit MessageReader(Console &input) : input_(input) {}
  enum class Result {
    message,   // `body` holds the next body
    malformed, // a header without a usable Content-Length: skipped
    end,       // the input ended (or failed, or a body was too large)
  };
  Result next(std::string &body);
  // True when a whole message is read already and waits: a client typing
  // fast has sent more than the last change.
  bool message_waiting() const;

private:
  // The next header line without its line end; false at the end of input.
  bool header_line(std::string &line);
  bool fill();
  Console &input_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

// The message as written: its header and the body.
std::string frame(std::string_view body);

} // namespace chain65::lsp
