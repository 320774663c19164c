// The protocol layer of chain65-lsp: JSON-RPC requests and notifications
// of the Language Server Protocol 3.17, turned into calls of the language
// service and back into responses, diagnostics published as they change.
// Text crosses as UTF-8; the service sees each character below U+0100 as one
// byte (Latin-1), so positions count one UTF-16 code unit per byte.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "service/language_service.h"

namespace chain65::lsp {

class Server {
public:
  // `send` writes one message body (framing is the caller's).
  Server(service::LanguageService &service, std::function<void(const std::string &)> send);

  // Handles one message body.
  void handle(std::string_view body);
  // A header without a usable length was skipped.
  void malformed_header();
  // Publishes the diagnostics of the buffers opened or changed since the
  // last call: called when no further message waits, so that a burst of
  // changes makes one run, and none of a text already replaced.
  void publish_pending();

  // The client sent "exit": the process ends with exit_status().
  bool exited() const { return exited_; }
  // 0 after a shutdown request, 1 otherwise (as the protocol asks).
  int exit_status() const { return shut_down_ ? 0 : 1; }

private:
  struct Message;
  void dispatch(const Message &m);
  void publish(const std::string &path);

  service::LanguageService &service_;
  std::function<void(const std::string &)> send_;
  bool initialized_ = false;
  bool shut_down_ = false;
  bool exited_ = false;
  std::map<std::string, int> versions_; // of the open buffers, by path
  // The files each chain's last diagnostics were published for, by main file.
  std::map<std::string, std::set<std::string>> published_;
  std::set<std::string> pending_; // opened or changed, not yet published
};

// The path of a file: URI ("file:///a%20b" is "/a b"); "" for another scheme.
std::string path_of_uri(std::string_view uri);
// The file: URI of an absolute path.
std::string uri_of_path(std::string_view path);
// UTF-8 text as Latin-1 bytes (characters past U+00FF become '?'), and back.
std::string latin1_of_utf8(std::string_view text);
std::string utf8_of_latin1(std::string_view text);

} // namespace chain65::lsp
