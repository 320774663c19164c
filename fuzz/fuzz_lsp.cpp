// libFuzzer target: the language server's protocol layer, fed an arbitrary
// byte stream as its standard input: framing, JSON, every method with any
// parameters, over a workspace of two chained files.
//
// Input: the bytes the client sends. "file:///W/" in them stands for the
// workspace folder (the scratch directory), which holds optable.dat,
// MAIN.asm and LIB.ASM; an input that names another file: URI, a parent
// folder or an APPEND with a path is skipped, as it could read any file of
// the machine.
//
// Checked beyond the sanitizers: every message the server writes is framed
// and its body a JSON-RPC object; no message is answered more than once;
// and the workspace is left exactly as it was (the server writes no file).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_common.h"
#include "lsp/framing.h"
#include "lsp/server.h"
#include "service/language_service.h"

using namespace chain65_fuzz;

namespace {

constexpr std::string_view placeholder = "file:///W/";

const std::map<std::string, std::string> workspace = {
    {"MAIN.asm", "MAIN     ORG  $C000\r\nLOOP     LDA  #1\r\n         JSR  PUTC\r\n"
                 "         BNE  LOOP\r\n         APPEND LIB.ASM\r\n"},
    {"LIB.ASM", "PUTC     ENTRY\r\nLOOP     STA  $0400,X\r\n         RTS\r\n"},
};

// Only the workspace's files: no other file: URI, no parent folder.
bool stays_in_workspace(std::string_view text) {
  if (text.find("..") != std::string_view::npos || text.find('%') != std::string_view::npos)
    return false;
  for (std::size_t at = text.find("file:"); at != std::string_view::npos;
       at = text.find("file:", at + 1))
    if (text.substr(at, placeholder.size()) != placeholder)
      return false;
  return true;
}

std::map<std::string, std::string> folder_contents() {
  std::map<std::string, std::string> files;
  for (const char *name : {"optable.dat", "MAIN.asm", "LIB.ASM", "MAIN.obj", "MAIN.lst"}) {
    std::string content;
    if (read_file(name, content))
      files[name] = content;
  }
  return files;
}

// Checks what the server wrote for one message: framed JSON-RPC objects, at
// most one of them a response.
void check_output(const std::string &out) {
  int responses = 0;
  std::size_t at = 0;
  while (at < out.size()) {
    constexpr std::string_view header = "Content-Length: ";
    if (out.compare(at, header.size(), header) != 0)
      property_failed("a message without its header", out.substr(at, 200));
    const std::size_t end = out.find("\r\n\r\n", at);
    if (end == std::string::npos)
      property_failed("a header without its end", out.substr(at, 200));
    const std::size_t length = std::stoul(out.substr(at + header.size(), end - at));
    const std::string body = out.substr(end + 4, length);
    if (body.size() != length)
      property_failed("a body shorter than its length", body);
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.value("jsonrpc", "") != "2.0")
      property_failed("a body that is no JSON-RPC object", body);
    if (j.contains("id") && ++responses > 1)
      property_failed("one message answered twice", out);
    at = end + 4 + length;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  if (!stays_in_workspace(input) || appends_a_path(input))
    return -1;
  const std::string folder_uri = chain65::lsp::uri_of_path(scratch_directory()) + "/";
  for (std::size_t at = input.find(placeholder); at != std::string::npos;
       at = input.find(placeholder, at + folder_uri.size()))
    input.replace(at, placeholder.size(), folder_uri);

  clear_scratch_directory();
  write_file("optable.dat", shipped_optable_text());
  for (const auto &[name, text] : workspace)
    write_file(name, text);
  const auto before = folder_contents();

  chain65::StringConsole console(std::move(input));
  chain65::service::LanguageService service("");
  std::string out;
  chain65::lsp::Server server(service,
                              [&](const std::string &body) { out += chain65::lsp::frame(body); });
  chain65::lsp::MessageReader reader(console);
  std::string body;
  while (!server.exited()) {
    const auto got = reader.next(body);
    if (got == chain65::lsp::MessageReader::Result::end)
      break;
    out.clear();
    if (got == chain65::lsp::MessageReader::Result::malformed)
      server.malformed_header();
    else
      server.handle(body);
    check_output(out);
    out.clear();
    if (!reader.message_waiting())
      server.publish_pending();
    check_output(out);
  }
  if (folder_contents() != before)
    property_failed("the server changed the workspace", "");
  return 0;
}
