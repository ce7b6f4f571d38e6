/*
 * Runs HttpRequest against a LoopbackServer in the same process, polling each transfer to its end
 * and then comparing what the request reports with what the server recorded. The failure tests
 * plant kSecret in addresses and in a reply, then search the error text for it. The address tests
 * contact nobody: allowed addresses are only classified, and refused ones must be finished as soon
 * as they are created. Each server is declared before the request that uses it and so outlives it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/http.h"
#include "platform/http/loopback_server.h"

namespace {

using engine::HttpRequest;

// Stands in for an access key carried by an address: it must never reach an error text.
const std::string kSecret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// The transfer moves only when polled, as a routine would poll it once per frame.
bool Finish(HttpRequest& request) {
  // There is no sleep between polls, so the limit is large; it turns a stuck transfer into a
  // failed test instead of a hang.
  for (int i = 0; i < 20'000'000; ++i)
    if (request.Poll()) return true;
  return false;
}

TEST(HttpRequest, GetReturnsTheBodyAndSendsAPlainGet) {
  LoopbackServer server(200, "hello 你好");
  auto request = HttpRequest::Get(server.Url("/status?x=1"));
  ASSERT_TRUE(Finish(*request));
  EXPECT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Body(), "hello 你好");
  // The server records a request before replying, so it is already listed once the reply has
  // arrived.
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].target, "/status?x=1");
  EXPECT_TRUE(seen[0].body.empty());
}

TEST(HttpRequest, PostSendsTheBodyBytesAndHeadersExactly) {
  LoopbackServer server(200, "{}");
  // Larger than the size at which the library would otherwise wait for "100 Continue".
  std::string body = "{\"text\":\"发送 é\\u0001\"," + std::string(3000, 'x') + "}";
  auto request = HttpRequest::Post(server.Url("/send"), body, {"Content-Type: application/json;charset=utf-8"});
  ASSERT_TRUE(Finish(*request));
  EXPECT_TRUE(request->Succeeded()) << request->Error();
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, body);
  // Comparing the whole list also proves the header was sent once, with no default content type
  // beside it.
  EXPECT_EQ(seen[0].Header("Content-Type"), std::vector<std::string>{"application/json;charset=utf-8"});
  // LoopbackServer never sends an interim reply, so a client asking for one would only lose time
  // waiting.
  EXPECT_TRUE(seen[0].Header("Expect").empty());
}

TEST(HttpRequest, FailuresReportTheirTextWithoutTheAddressPathOrQuery) {
  // The secret is in this reply's body as well, which catches an error text that quotes the reply.
  LoopbackServer notFound(404, "no such page " + kSecret);
  LoopbackServer broken(500, "down");
  struct Case {
    std::string url;
    std::string errorHas;
  } cases[] = {
      {notFound.Url("/robot/send?access_token=" + kSecret), "HTTP error 404"},
      {broken.Url("/" + kSecret), "HTTP error 500"},
      {"http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/send?access_token=" + kSecret, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto request = HttpRequest::Get(c.url);
    ASSERT_TRUE(Finish(*request));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->Error().empty());
    // The wording is compared only where a case names one; otherwise any non-empty error will do.
    if (!c.errorHas.empty()) {
      EXPECT_NE(request->Error().find(c.errorHas), std::string::npos) << request->Error();
    }
    EXPECT_EQ(request->Error().find(kSecret), std::string::npos) << request->Error();
    EXPECT_TRUE(request->Poll()) << "a finished request stays finished";
  }
}

TEST(HttpRequest, OnlyHttpsOrLoopbackHttpIsSent) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://hooks.example.org/send?access_token=x", true},
      {"HTTPS://Example.org", true},
      {"http://127.0.0.1:8080/send", true},
      {"http://localhost/send", true},
      {"http://example.org/send?access_token=x", false},
      {"http://127.0.0.1.example.org/", false},
      {"http://localhost@example.org/", false},
      {"ftp://127.0.0.1/file", false},
      {"file:///etc/passwd", false},
      {"127.0.0.1/send", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(HttpRequest::IsAllowedUrl(c.url), c.allowed);
    // Allowed addresses stop here, since sending to them could reach other machines.
    if (c.allowed) continue;
    auto request = HttpRequest::Post(std::string(c.url) + kSecret, "{}", {});
    EXPECT_TRUE(request->Done()) << "refused before anything is sent";
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("refused"), std::string::npos);
    EXPECT_EQ(request->Error().find(kSecret), std::string::npos) << request->Error();
  }
}

TEST(HttpRequest, RedactUrlKeepsSchemeAndHostOnly) {
  // The port stays, while user name, password, path, query and fragment go. The third case has its
  // query straight after the host, so cutting at the first slash would not be enough.
  struct Case {
    const char* url;
    const char* redacted;
  } cases[] = {
      {"https://hooks.example.org/robot/send?access_token=abc", "https://hooks.example.org"},
      {"http://user:pw@127.0.0.1:8080/a#b", "http://127.0.0.1:8080"},
      {"https://example.org?access_token=abc", "https://example.org"},
      {"no address at all abc", "(invalid address)"},
  };
  for (const auto& c : cases) EXPECT_EQ(HttpRequest::RedactUrl(c.url), c.redacted) << c.url;
}

TEST(HttpRequest, DroppingAnUnfinishedRequestReleasesIt) {
  LoopbackServer server;
  auto request = HttpRequest::Get(server.Url("/"));
  // One poll lets the transfer begin, so the reset may meet an open connection. Dropping it also
  // ends the server's wait for data, which its destructor needs in order to join the thread.
  request->Poll();
  request.reset();  // the sanitizer pass shows whether anything leaks or is touched after
  SUCCEED();
}

}  // namespace
