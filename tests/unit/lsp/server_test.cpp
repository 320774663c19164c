// The protocol layer driven by message bodies, without a process: changes
// with ranges, the answers to requests that cannot be met, and diagnostics
// published once no further message waits.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "lsp/server.h"
#include "run_support.h"

namespace chain65::lsp {
namespace {

using json = nlohmann::json;
using chain65::testing::crlf_lines;
using chain65::testing::ScratchRun;

// Each test gets a server of its own that has already been initialized, and calls it directly with
// message bodies, without framing. What the server sends is collected in `sent`.
class ServerTest : public ::testing::Test {
protected:
  ServerTest() {
    send({{"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}});
    // The answer to initialize is dropped here, so that a test sees only what its own messages
    // bring about.
    sent.clear();
  }
  void send(json message) {
    message["jsonrpc"] = "2.0";
    server.handle(message.dump());
  }
  // The name lies in the scratch directory, but no file is written there: the text reaches the
  // server with didOpen.
  std::string uri(const std::string &name) const { return uri_of_path((run.dir / name).string()); }
  // The one response of the messages sent since the last call.
  json response() {
    // A json value starts as null, which here means that no response was found; a second message
    // with an id fails the check. Notifications carry no id, so they are passed over and then
    // cleared with the rest.
    json found;
    for (const json &m : sent)
      if (m.contains("id")) {
        EXPECT_TRUE(found.is_null()) << m.dump();
        found = m;
      }
    sent.clear();
    return found;
  }

  ScratchRun run;
  service::LanguageService service{""};
  std::vector<json> sent;
  // Declared last because it uses the service and its callback appends to `sent`: members are
  // destroyed in reverse order, so both outlive the server.
  Server server{service, [this](const std::string &body) { sent.push_back(json::parse(body)); }};
};

TEST_F(ServerTest, AppliesChangesWithRanges) {
  send({{"method", "textDocument/didOpen"},
        {"params",
         {{"textDocument",
           {{"uri", uri("P.asm")},
            {"version", 1},
            {"text", crlf_lines({"P        ORG  $C000", "X        LDA  #1"})}}}}}});
  // LDA #1 becomes LDA #$0400: three bytes, at $C000.
  send({{"method", "textDocument/didChange"},
        {"params",
         {{"textDocument", {{"uri", uri("P.asm")}, {"version", 2}}},
          {"contentChanges", json::array({{{"range",
                                            {{"start", {{"line", 1}, {"character", 14}}},
                                             {"end", {{"line", 1}, {"character", 16}}}}},
                                           {"text", "$0400"}}})}}}});
  sent.clear();
  // Character 10 lies within LDA, which covers 9 to 11.
  send({{"id", 2},
        {"method", "textDocument/hover"},
        {"params",
         {{"textDocument", {{"uri", uri("P.asm")}}},
          {"position", {{"line", 1}, {"character", 10}}}}}});
  const json answer = response();
  // $AD is LDA with an absolute address, and the address $0400 follows with its low byte first.
  // The old text would have given two bytes, so the answer shows that the change was applied.
  EXPECT_NE(answer["result"]["contents"]["value"].get<std::string>().find("`$C000`: `AD 00 04`"),
            std::string::npos)
      << answer.dump();
}

TEST_F(ServerTest, PublishesOnceNoMessageWaits) {
  send({{"method", "textDocument/didOpen"},
        {"params",
         {{"textDocument",
           {{"uri", uri("P.asm")},
            {"version", 1},
            {"text", crlf_lines({"         JMP  NOWHERE"})}}}}}});
  // Handling a message does not publish anything by itself; the diagnostics wait for
  // publish_pending.
  EXPECT_TRUE(sent.empty());
  server.publish_pending();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["method"], "textDocument/publishDiagnostics");
  // The version is the one sent with didOpen, which lets a client tell which state of the text the
  // diagnostics belong to.
  EXPECT_EQ(sent[0]["params"]["version"], 1);
  EXPECT_EQ(sent[0]["params"]["diagnostics"].size(), 1u);
  // Nine blanks, JMP and two more blanks put NOWHERE at character 14: the range begins at the
  // undefined name, not at the instruction.
  EXPECT_EQ(sent[0]["params"]["diagnostics"][0]["range"]["start"]["character"], 14);
}

TEST_F(ServerTest, AnswersWhatItCannotMeetWithTheErrorThatSaysWhy) {
  struct Case {
    const char *what;
    json params;
    const char *method;
    int code;
  };
  // The codes are those of JSON-RPC: -32602 for invalid parameters, -32601 for an unknown method,
  // -32600 for an invalid request. The last case is a second initialize because the fixture has
  // already sent the first.
  const Case cases[] = {
      {"a file never opened",
       {{"textDocument", {{"uri", uri("NONE.asm")}}},
        {"position", {{"line", 0}, {"character", 0}}}},
       "textDocument/hover",
       -32602},
      {"a uri that is no string", {{"textDocument", {{"uri", 7}}}}, "textDocument/hover", -32602},
      {"no text document", json::object(), "textDocument/definition", -32602},
      {"parameters that are no object", json::array({1}), "workspace/symbol", -32602},
      {"an unknown method", json::object(), "chain65/nothing", -32601},
      {"a second initialize", json::object(), "initialize", -32600},
  };
  // Each request has a new id, so an answer can be matched to its own case; 1 was used by the
  // fixture.
  int id = 10;
  for (const Case &c : cases) {
    send({{"id", id}, {"method", c.method}, {"params", c.params}});
    const json answer = response();
    EXPECT_EQ(answer["id"], id) << c.what;
    EXPECT_EQ(answer["error"]["code"], c.code) << c.what << ": " << answer.dump();
    ++id;
  }
  // Notifications get no answer, whatever is wrong with them.
  send({{"method", "textDocument/didOpen"}, {"params", {{"textDocument", 1}}}});
  // Request 10 was answered in the loop above, so there is nothing left to cancel.
  send({{"method", "$/cancelRequest"}, {"params", {{"id", 10}}}});
  send({{"method", "chain65/unknown"}});
  EXPECT_TRUE(sent.empty());
}

} // namespace
} // namespace chain65::lsp
