/*
 * Turns JSON-RPC messages into calls of the language service and its results into replies.
 * handle() parses a body into a Message and passes it to dispatch(), which answers through send_
 * or throws; handle() turns the throw into an error reply. Changes to open files only mark them in
 * pending_, and publish_pending() later sends their diagnostics. published_ remembers which files
 * of a chain were sent some, so that they can be cleared. Source text is Latin-1 towards the
 * service and UTF-8 in JSON, converted at this border.
 */
#include "lsp/server.h"

// JSON: nlohmann/json from Debian's nlohmann-json3-dev, a maintained,
// header-only library that its authors fuzz; the server fuzzes its use too.
#include <nlohmann/json.hpp>

#include <optional>

namespace chain65::lsp {

using json = nlohmann::json;

namespace {

// JSON-RPC and protocol error codes.
constexpr int parse_error = -32700;
constexpr int invalid_request = -32600;
constexpr int method_not_found = -32601;
constexpr int invalid_params = -32602;
constexpr int internal_error = -32603;
constexpr int server_not_initialized = -32002;
constexpr int request_failed = -32803;

// An error answered to the request that caused it.
struct RequestError {
  int code;
  std::string message;
};

// The legend, in the order of service::TokenType.
const char *const token_types[] = {"label",  "keyword", "macro",    "number",
                                   "string", "comment", "variable", "operator"};

int hex_value(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace

std::string path_of_uri(std::string_view uri) {
  if (!uri.starts_with("file://"))
    return {};
  uri.remove_prefix(7);
  // An authority before the path: only the local machine is ours.
  if (!uri.starts_with("/")) {
    const std::size_t slash = uri.find('/');
    if (slash == std::string_view::npos || uri.substr(0, slash) != "localhost")
      return {};
    uri.remove_prefix(slash);
  }
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && hex_value(uri[i + 1]) >= 0 &&
        hex_value(uri[i + 2]) >= 0) {
      path += static_cast<char>(hex_value(uri[i + 1]) * 16 + hex_value(uri[i + 2]));
      i += 2;
    } else if (uri[i] == '?' || uri[i] == '#') {
      break;
    } else {
      path += uri[i];
    }
  }
  // "/C:/x" on Windows is the path "C:/x".
  if (path.size() >= 3 && path[0] == '/' && path[2] == ':' &&
      ((path[1] >= 'A' && path[1] <= 'Z') || (path[1] >= 'a' && path[1] <= 'z')))
    path.erase(0, 1);
  if (path.empty() || path.find('\0') != std::string::npos)
    return {};
  return path;
}

std::string uri_of_path(std::string_view path) {
  static const char digits[] = "0123456789ABCDEF";
  std::string uri = "file://";
  if (path.empty() || path[0] != '/')
    uri += '/';
  for (char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("-._~/:").find(ch) != std::string_view::npos;
    if (plain) {
      uri += ch;
    } else if (ch == '\\') {
      uri += '/';
    } else {
      uri += '%';
      uri += digits[c >> 4];
      uri += digits[c & 15];
    }
  }
  return uri;
}

// Each character becomes one byte, whatever its length in UTF-8. "é" is C3 A9: 3 << 6 | 0x29 gives
// 0xE9. "€" takes three bytes and becomes a single "?".
std::string latin1_of_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    unsigned code = n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    std::size_t k = 1;
    // Stops at the first byte that continues nothing; that byte is not skipped but decoded by
    // itself in the next round. k is at least 1, so the outer loop always moves on.
    for (; k < n && i + k < text.size(); ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80)
        break;
      code = code << 6 | (d & 0x3F);
    }
    // A character the source's bytes can hold, else one that shows it could not.
    out += n == 2 && k == 2 && code <= 0xFF ? static_cast<char>(code) : '?';
    i += k;
  }
  return out;
}

// Each byte from 0x80 up becomes two, 0xE9 giving C3 A9, so the result is valid UTF-8 whatever the
// input holds.
std::string utf8_of_latin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// handle() fills it once and dispatch() only reads it. params is an empty object when the message
// has none, so that optional fields can be looked up and a missing one reported as such.
struct Server::Message {
  json id;      // null for a notification
  bool request; // has an id: a response is due
  std::string method;
  json params;
};

Server::Server(service::LanguageService &service, std::function<void(const std::string &)> send)
    : service_(service), send_(std::move(send)) {}

namespace {

// Writes compact JSON on one line. Invalid UTF-8 in a string is replaced instead of raising an
// exception, which matters in handle(), where error replies are written inside catch blocks and a
// throw would escape.
std::string dumped(const json &j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

json response(const json &id, json result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

json error_response(const json &id, int code, const std::string &message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json position_json(const service::Position &p) {
  return {{"line", p.line}, {"character", p.character}};
}

json range_json(const service::Range &r) {
  return {{"start", position_json(r.start)}, {"end", position_json(r.end)}};
}

json location_json(const service::Location &l) {
  return {{"uri", uri_of_path(l.path)}, {"range", range_json(l.range)}};
}

// at() and get() throw a json exception for a missing or mistyped field, which handle() reports as
// bad parameters; negative numbers are refused here, so later loops can count up from 0.
service::Position position_of(const json &j) {
  const int line = j.at("line").get<int>();
  const int character = j.at("character").get<int>();
  if (line < 0 || character < 0)
    throw RequestError{invalid_params, "a position counts from 0"};
  return {line, character};
}

// Shows the low 16 bits as four digits: 0xC000 becomes "$C000".
std::string hex4(unsigned v) {
  static const char digits[] = "0123456789ABCDEF";
  return {'$', digits[v >> 12 & 15], digits[v >> 8 & 15], digits[v >> 4 & 15], digits[v & 15]};
}

// Two shapes of the protocol: the workspace list needs a file with each symbol, the list of one
// document needs a range and a selectionRange inside it, for which the same range serves twice.
json symbol_json(const service::SymbolInfo &s, bool with_uri) {
  json j = {{"name", utf8_of_latin1(s.name)},
            {"kind", s.global ? 14 : 13}, // Constant, Variable
            {"detail", hex4(s.value) + (s.global ? " global" : " local")}};
  if (with_uri) {
    j["location"] = location_json(s.location);
  } else {
    j["range"] = range_json(s.location.range);
    j["selectionRange"] = range_json(s.location.range);
  }
  return j;
}

// Applies a change with a range to `text` (positions one per byte).
void apply_change(std::string &text, const service::Range &range, const std::string &with) {
  auto offset = [&](const service::Position &p) {
    std::size_t at = 0;
    for (int line = 0; line < p.line && at < text.size(); ++line) {
      while (at < text.size() && text[at] != '\n' && text[at] != '\r')
        ++at;
      if (at < text.size() && text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
        ++at;
      if (at < text.size())
        ++at;
    }
    for (int c = 0; c < p.character && at < text.size() && text[at] != '\n' && text[at] != '\r';
         ++c)
      ++at;
    return at;
  };
  const std::size_t start = offset(range.start);
  // An end before the start would make end - start wrap around; it becomes an insertion at the
  // start instead.
  const std::size_t end = std::max(start, offset(range.end));
  text.replace(start, end - start, with);
}

} // namespace

void Server::malformed_header() {
  send_(dumped(error_response(nullptr, parse_error, "a message header without Content-Length")));
}

void Server::handle(std::string_view body) {
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded()) {
    send_(dumped(error_response(nullptr, parse_error, "the message is no JSON")));
    return;
  }
  // A batch is no part of the protocol.
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
    // A response to a request of ours: none is sent, so none is awaited.
    if (j.is_object() && j.contains("id") && (j.contains("result") || j.contains("error")))
      return;
    const json id = j.is_object() && j.contains("id") ? j["id"] : json(nullptr);
    send_(dumped(error_response(id.is_number() || id.is_string() ? id : json(nullptr),
                                invalid_request, "a message needs a method")));
    return;
  }
  Message m;
  // An id of another type, null and 1.5 included, is refused below rather than taken for a
  // notification, which has no id at all.
  m.request = j.contains("id") && (j["id"].is_number_integer() || j["id"].is_string());
  m.id = m.request ? j["id"] : json(nullptr);
  if (j.contains("id") && !m.request) {
    send_(dumped(error_response(nullptr, invalid_request, "an id is a number or a string")));
    return;
  }
  m.method = j["method"].get<std::string>();
  m.params = j.contains("params") ? j["params"] : json::object();
  // What dispatch() throws is answered only when a response is due; a faulty notification is
  // dropped without a word, as JSON-RPC allows no reply to one.
  try {
    dispatch(m);
  } catch (const RequestError &e) {
    if (m.request)
      send_(dumped(error_response(m.id, e.code, e.message)));
  } catch (const json::exception &e) {
    if (m.request)
      send_(
          dumped(error_response(m.id, invalid_params, std::string("bad parameters: ") + e.what())));
  } catch (const std::bad_alloc &) {
    if (m.request)
      send_(dumped(error_response(m.id, internal_error, "out of memory")));
  }
}

void Server::publish_pending() {
  std::set<std::string> paths;
  paths.swap(pending_);
  for (const std::string &path : paths)
    if (service_.is_open(path))
      publish(path);
}

// Diagnostics are remembered per chain, under its main file, since the service can report on
// several files for one open path. An empty list is what clears a file in the editor.
void Server::publish(const std::string &path) {
  const std::string main = service_.main_file(path);
  std::set<std::string> now;
  for (const service::FileDiagnostics &f : service_.diagnostics(path)) {
    json list = json::array();
    for (const service::Diagnostic &d : f.diagnostics)
      list.push_back({{"range", range_json(d.range)},
                      {"severity", static_cast<int>(d.severity)},
                      {"source", "chain65"},
                      {"message", utf8_of_latin1(d.message)}});
    json params = {{"uri", uri_of_path(f.path)}, {"diagnostics", list}};
    if (const auto v = versions_.find(f.path); v != versions_.end())
      params["version"] = v->second;
    if (!list.empty())
      now.insert(f.path);
    // A file without diagnostics gets its empty list only if it had some before or is the one
    // asked for; for the others nothing has changed.
    if (!list.empty() || published_[main].count(f.path) != 0 || f.path == path)
      send_(dumped(
          {{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", params}}));
  }
  // A file that left the chain keeps no diagnostics of it.
  for (const std::string &old : published_[main])
    if (now.count(old) == 0 && versions_.count(old) == 0)
      send_(dumped({{"jsonrpc", "2.0"},
                    {"method", "textDocument/publishDiagnostics"},
                    {"params", {{"uri", uri_of_path(old)}, {"diagnostics", json::array()}}}}));
  // Replaced last, since both loops above compare with the set of the previous publish.
  published_[main] = std::move(now);
}

// The order of the tests carries the session's state: exit works at any time, initialize once,
// everything else only after it, and after shutdown nothing but exit. Requests out of turn get an
// error, notifications are ignored.
void Server::dispatch(const Message &m) {
  const std::string &method = m.method;
  auto answer = [&](json result) {
    if (m.request)
      send_(dumped(response(m.id, std::move(result))));
  };
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (method == "initialize") {
    if (initialized_)
      throw RequestError{invalid_request, "initialize was sent before"};
    initialized_ = true;
    json legend = {{"tokenTypes", token_types}, {"tokenModifiers", json::array()}};
    answer({{"capabilities",
             {{"positionEncoding", "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"hoverProvider", true},
              {"documentSymbolProvider", true},
              {"workspaceSymbolProvider", true},
              {"semanticTokensProvider", {{"legend", legend}, {"full", true}}},
              {"completionProvider", json::object()},
              {"documentFormattingProvider", true},
              {"renameProvider", true}}},
            {"serverInfo", {{"name", "chain65-lsp"}, {"version", CHAIN65_VERSION}}}});
    return;
  }
  if (!initialized_) {
    if (m.request)
      throw RequestError{server_not_initialized, "initialize comes first"};
    return;
  }
  if (shut_down_) {
    if (m.request)
      throw RequestError{invalid_request, "the server is shutting down"};
    return;
  }
  if (method == "shutdown") {
    shut_down_ = true;
    answer(nullptr);
    return;
  }
  if (method == "initialized" || method.starts_with("$/") || method == "textDocument/didSave" ||
      method == "workspace/didChangeConfiguration" || method == "workspace/didChangeWatchedFiles" ||
      method == "workspace/didChangeWorkspaceFolders") {
    // $/cancelRequest among them: every request is answered before the
    // next message is read, so none is left to cancel.
    if (m.request)
      throw RequestError{method_not_found, "no such request: " + method};
    return;
  }
  if (method == "workspace/symbol") {
    json list = json::array();
    for (const service::SymbolInfo &s :
         service_.workspace_symbols(latin1_of_utf8(m.params.value("query", ""))))
      list.push_back(symbol_json(s, true));
    answer(list);
    return;
  }
  if (!method.starts_with("textDocument/")) {
    if (m.request)
      throw RequestError{method_not_found, "no such method: " + method};
    return;
  }
  // From here on each method needs a document; at() throws when it is missing, and a request then
  // gets invalid_params.
  const json &document = m.params.at("textDocument");
  const std::string uri = document.at("uri").get<std::string>();
  const std::string path = path_of_uri(uri);
  if (method == "textDocument/didOpen") {
    if (path.empty())
      return; // not a file: nothing a run could read
    versions_[path] = document.value("version", 0);
    service_.open(path, latin1_of_utf8(document.at("text").get<std::string>()));
    pending_.insert(path);
    return;
  }
  if (method == "textDocument/didChange") {
    if (path.empty() || !service_.is_open(path))
      return;
    std::string text = service_.text_of(path);
    // Applied to a copy in order, each range counted in the text the change before it left. If one
    // throws, the service and versions_ still hold the old state. The server asks for whole texts
    // (change is 1), yet ranges are taken too.
    for (const json &change : m.params.at("contentChanges")) {
      std::string with = latin1_of_utf8(change.at("text").get<std::string>());
      if (change.contains("range"))
        apply_change(
            text,
            {position_of(change["range"].at("start")), position_of(change["range"].at("end"))},
            with);
      else
        text = std::move(with);
    }
    versions_[path] = document.value("version", versions_[path] + 1);
    service_.change(path, std::move(text));
    pending_.insert(path);
    return;
  }
  if (method == "textDocument/didClose") {
    if (path.empty() || !service_.is_open(path))
      return;
    versions_.erase(path);
    pending_.erase(path);
    // The file is closed before open_paths() is asked, so a chain that only it kept alive is not
    // found among the mains and is cleared below.
    service_.close(path);
    // Only the chains of open buffers are remembered, and a chain no open
    // buffer is in leaves no diagnostics behind.
    std::set<std::string> mains;
    for (const std::string &open : service_.open_paths())
      mains.insert(service_.main_file(open));
    for (auto entry = published_.begin(); entry != published_.end();) {
      if (mains.count(entry->first) != 0) {
        ++entry;
        continue;
      }
      // The closed file is left out here because it gets its own empty list below, under the URI
      // as the client spelled it.
      for (const std::string &file : entry->second)
        if (file != path)
          send_(dumped({{"jsonrpc", "2.0"},
                        {"method", "textDocument/publishDiagnostics"},
                        {"params", {{"uri", uri_of_path(file)}, {"diagnostics", json::array()}}}}));
      entry = published_.erase(entry);
    }
    send_(dumped({{"jsonrpc", "2.0"},
                  {"method", "textDocument/publishDiagnostics"},
                  {"params", {{"uri", uri}, {"diagnostics", json::array()}}}}));
    return;
  }
  if (!m.request)
    return;
  // A request on a file that is not open is an error rather than an empty result. This test comes
  // before the method is looked at, so an unknown method on such a file gets this error too.
  if (path.empty() || !service_.is_open(path))
    throw RequestError{invalid_params, "the file is not open: " + uri};
  const bool positional = m.params.contains("position");
  const service::Position at = positional ? position_of(m.params["position"]) : service::Position{};
  if (method == "textDocument/definition") {
    const std::optional<service::Location> l = service_.definition(path, at);
    answer(l ? location_json(*l) : json(nullptr));
  } else if (method == "textDocument/references") {
    bool with_definition = false;
    if (m.params.contains("context"))
      with_definition = m.params["context"].value("includeDeclaration", false);
    json list = json::array();
    for (const service::Location &l : service_.references(path, at, with_definition))
      list.push_back(location_json(l));
    answer(list);
  } else if (method == "textDocument/hover") {
    const std::optional<std::string> text = service_.hover(path, at);
    answer(text ? json{{"contents", {{"kind", "markdown"}, {"value", utf8_of_latin1(*text)}}}}
                : json(nullptr));
  } else if (method == "textDocument/documentSymbol") {
    json list = json::array();
    for (const service::SymbolInfo &s : service_.document_symbols(path))
      list.push_back(symbol_json(s, false));
    answer(list);
  } else if (method == "textDocument/semanticTokens/full") {
    json data = json::array();
    int line = 0, start = 0;
    for (const service::SemanticToken &t : service_.semantic_tokens(path)) {
      const int delta_line = t.line - line;
      data.push_back(delta_line);
      data.push_back(delta_line == 0 ? t.start - start : t.start);
      data.push_back(t.length);
      data.push_back(static_cast<int>(t.type));
      data.push_back(0);
      line = t.line;
      start = t.start;
    }
    answer({{"data", data}});
  } else if (method == "textDocument/completion") {
    json list = json::array();
    for (const service::Completion &c : service_.completion(path, at))
      list.push_back({{"label", utf8_of_latin1(c.label)},
                      {"kind", c.kind == service::CompletionKind::label ? 6 : 14},
                      {"detail", c.detail}});
    answer(list);
  } else if (method == "textDocument/formatting") {
    json list = json::array();
    for (const service::TextEdit &e : service_.formatting(path))
      list.push_back({{"range", range_json(e.range)}, {"newText", utf8_of_latin1(e.text)}});
    answer(list);
  } else if (method == "textDocument/rename") {
    // The service fills this when it declines a rename; empty means that the edits hold.
    std::string refusal;
    const std::vector<service::FileEdit> edits = service_.rename(
        path, at, latin1_of_utf8(m.params.at("newName").get<std::string>()), refusal);
    if (!refusal.empty())
      throw RequestError{request_failed, utf8_of_latin1(refusal)};
    json changes = json::object();
    for (const service::FileEdit &e : edits) {
      // The first edit of a file creates a null entry, which becomes an array; later edits of the
      // file join that array, since the protocol wants one list for each URI.
      json &list = changes[uri_of_path(e.path)];
      if (list.is_null())
        list = json::array();
      list.push_back(
          {{"range", range_json(e.edit.range)}, {"newText", utf8_of_latin1(e.edit.text)}});
    }
    answer({{"changes", changes}});
  } else {
    throw RequestError{method_not_found, "no such method: " + method};
  }
}

} // namespace chain65::lsp
