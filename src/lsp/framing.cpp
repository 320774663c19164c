/*
 * Splits a byte stream into message bodies and puts the matching header on outgoing ones. next()
 * collects header lines through header_line(), then waits until the buffer holds the announced
 * body; both call fill() when bytes run short. They share buffer_, whose bytes before pos_ are
 * consumed, so what a read brings beyond one message stays for the next call.
 */
#include "lsp/framing.h"

#include <charconv>

namespace chain65::lsp {

namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z')
      x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = static_cast<char>(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return true;
}

} // namespace

// Drops the consumed bytes before reading, which moves the rest to the front, so an offset taken
// earlier no longer holds. A read of 0 and a failed one both set ended_, after which the input is
// not read again.
bool MessageReader::fill() {
  if (ended_)
    return false;
  if (pos_ > 0) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  char chunk[1 << 16];
  const long n = input_.read(chunk, sizeof chunk);
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

bool MessageReader::header_line(std::string &line) {
  for (;;) {
    const std::size_t end = buffer_.find('\n', pos_);
    if (end != std::string::npos) {
      line.assign(buffer_, pos_, end - pos_);
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      pos_ = end + 1;
      return true;
    }
    // A header line longer than any header is no header.
    if (buffer_.size() - pos_ > 4096) {
      line.assign(buffer_, pos_, std::string::npos);
      pos_ = buffer_.size();
      return true;
    }
    if (!fill())
      return false;
  }
}

MessageReader::Result MessageReader::next(std::string &body) {
  std::string line;
  long long length = -1;
  bool any = false;
  for (;;) {
    if (!header_line(line))
      return Result::end;
    if (line.empty()) {
      if (any)
        break;
      continue; // blank lines between messages
    }
    any = true;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
      continue;
    if (!equal_ignoring_case(std::string_view(line).substr(0, colon), "Content-Length"))
      continue;
    std::string_view value = std::string_view(line).substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
      value.remove_suffix(1);
    long long n = -1;
    // The whole value must be a number: "12x" stops at the x and gives -1, as does a number too
    // large for long long.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    length = error != std::errc() || end != value.data() + value.size() ? -1 : n;
  }
  // Lines that are no header do no harm once the length is known.
  if (length < 0)
    return Result::malformed;
  if (static_cast<unsigned long long>(length) > largest_body)
    return Result::end;
  const auto size = static_cast<std::size_t>(length);
  // fill() changes both the size and pos_, so what is left is computed anew in each round.
  while (buffer_.size() - pos_ < size)
    if (!fill())
      return Result::end;
  body.assign(buffer_, pos_, size);
  pos_ += size;
  return Result::message;
}

bool MessageReader::message_waiting() const {
  const std::size_t end = buffer_.find("\r\n\r\n", pos_);
  if (end == std::string::npos)
    return false;
  // The length itself is read by next(); here the header's end and some
  // body is enough to tell that more than a stray byte came.
  return buffer_.size() > end + 4;
}

// Content-Length counts bytes: "{}" becomes "Content-Length: 2", the blank line and the two bytes.
std::string frame(std::string_view body) {
  std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  message.append(body);
  return message;
}

} // namespace chain65::lsp
