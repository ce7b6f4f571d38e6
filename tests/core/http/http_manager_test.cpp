/*
 * Drives the HTTP manager and the webhook sender against a loopback server, then checks what the
 * server received and what was logged. A request is a routine: a test starts it on the frame loop,
 * or the sender does, and frames are stepped until no routine is left; only then are the server's
 * record and the captured log read. Singletons, clock, log verbosity and webhook settings are
 * shared by the whole process, so the fixture resets them around each of its tests. The message
 * builders need none of this and are tested as plain functions.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <cstdlib>
#include <string>

#include "core/SingletonRegistry.h"
#include "core/http/DingdingManager.h"
#include "core/http/HttpManager.h"
#include "platform/http/loopback_server.h"
#include "platform/log.h"
#include "platform/loop.h"
#include "platform/scene.h"
#include "support/log_capture.h"

namespace {

using engine::log::Level;

// Must stay in lower case: ExpectNoLineHoldsTheToken lowers only the log text, so a capital letter
// here would make its search miss every leak.
const std::string kToken = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::log::SetVerbose(true);  // the answers are info lines
    // Puts address and token into a known state, here and again in TearDown, so that no test
    // inherits what another one set.
    DingdingManager::SetWebhook("", "");
  }
  // Runs even when an ASSERT has ended the test body early, so verbosity and webhook settings do
  // not leak into the next test.
  void TearDown() override {
    engine::log::SetVerbose(false);
    DingdingManager::SetWebhook("", "");
    ResetAllSingletonsForTests();
  }
  // Steps frames until no routine is left; false if the bound ran out first.
  bool StepUntilIdle() {
    // The bound counts frames, not real time: 5,000,000 steps of 1/60 s are about 83,333 s on the
    // loop's clock, stepped as fast as the machine can. The count is looked at before each step,
    // so an idle loop returns without stepping.
    for (int frame = 0; frame < 5'000'000; ++frame) {
      if (loop.routines().Count() == 0) return true;
      loop.Step(1.0 / 60);
    }
    return false;
  }
  // In any letter case: a server may echo the hexadecimal token in upper case.
  void ExpectNoLineHoldsTheToken() const {
    // Lowers a copy byte by byte. The cast is needed because std::tolower accepts only unsigned
    // char values or EOF, and bytes of UTF-8 text can be negative as plain char.
    auto lower = [](std::string t) {
      for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
      return t;
    };
    // An empty capture passes too, so the failure and reply tests also demand the line they
    // expect.
    for (const auto& [level, text] : logs.lines())
      EXPECT_EQ(lower(text).find(kToken), std::string::npos) << engine::log::LevelName(level) << ": " << text;
  }
  // Declared before the loop, which is constructed from it: members are destroyed in reverse
  // order, so the scene outlives the loop.
  engine::Scene scene;
  engine::FrameLoop loop{scene};
  LogCapture logs;
};

TEST_F(HttpTest, GetLogsTheBodyAtInfoWhenTheRoutineCompletes) {
  LoopbackServer server(200, "pong");
  loop.routines().Start(HttpManager::Instance().GetRequest(server.Url("/ping")));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_TRUE(logs.Contains(Level::Info, "[HttpManager]:pong"));
  EXPECT_EQ(logs.Count(Level::Error), 0);
  // ASSERT, not EXPECT: with no request recorded, the [0] below would index an empty list.
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
}

TEST_F(HttpTest, PostSendsJsonWithItsContentTypeAndUtf8Bytes) {
  LoopbackServer server(200, "{\"errcode\":0}");
  // The two Chinese characters and the check mark take three bytes each in UTF-8, so a length
  // counted in characters would cut the body compared below.
  const std::string json = "{\n  \"content\": \"金币 ✓\"\n}";
  loop.routines().Start(HttpManager::Instance().PostRequest(server.Url("/send"), json));
  ASSERT_TRUE(StepUntilIdle());
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  // Header gives a list, so comparing it with a list of one also shows that the header was not
  // sent twice.
  EXPECT_EQ(seen[0].Header("Content-Type"), std::vector<std::string>{"application/json;charset=utf-8"});
  EXPECT_EQ(seen[0].body, json);
  EXPECT_TRUE(logs.Contains(Level::Info, "[HttpManager]:{\"errcode\":0}"));
}

// The routine is built and destroyed in its own block without being handed to the loop; building a
// request must not touch the network.
TEST_F(HttpTest, ARoutineNeverStartedSendsNothing) {
  LoopbackServer server;
  { auto unused = HttpManager::Instance().GetRequest(server.Url("/")); }
  EXPECT_TRUE(server.Requests().empty());
}

// Each case fails differently: the server answers 503, the port is closed, or the address is plain
// http to another host. All three addresses carry the token, so each error line has the chance to
// leak it.
TEST_F(HttpTest, FailuresAreErrorLinesThatNameTheHostOnly) {
  LoopbackServer failing(503, "busy");
  // Has no path or query because the same string is also the text expected in the log, right after
  // "PostRequest ".
  const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort());
  struct Case {
    std::string url;
    std::string lineHas;
  } cases[] = {
      {failing.Url("/send?access_token=" + kToken), "HTTP error 503"},
      {closed + "/send?access_token=" + kToken, "PostRequest " + closed},
      {"http://example.org/send?access_token=" + kToken, "refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Each round expects exactly one error; lines kept from the round before would raise the count
    // to 2.
    logs.Clear();
    loop.routines().Start(HttpManager::Instance().PostRequest(c.url, "{}"));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(logs.Count(Level::Error), 1);
    EXPECT_TRUE(logs.Contains(Level::Error, "[HttpManager]:PostRequest "));
    EXPECT_TRUE(logs.Contains(Level::Error, c.lineHas));
    ExpectNoLineHoldsTheToken();
  }
}

// Compares the whole text, so indentation and key order count as well. The last input ends with
// two bytes of a three-byte character, so only its intact part "abc" is looked for.
TEST(DingMessages, TextMessageIsPrettyJsonInFieldOrderWithEmptyArrays) {
  EXPECT_EQ(DingdingManager::BuildDingText("服务器 \"ok\""),
            "{\n"
            "  \"at\": {\n"
            "    \"atMobiles\": [],\n"
            "    \"atUserIds\": [],\n"
            "    \"isAtAll\": false\n"
            "  },\n"
            "  \"text\": {\n"
            "    \"content\": \"服务器 \\\"ok\\\"\"\n"
            "  },\n"
            "  \"msgtype\": \"text\"\n"
            "}");
  // A message cut in the middle of a character is still sent, not thrown out.
  EXPECT_NE(DingdingManager::BuildDingText("abc\xE9\x87").find("abc"), std::string::npos);
}

TEST(DingMessages, EveryRecordWritesItsFieldsInDeclarationOrder) {
  // Lists the keys in the order the object yields them. With sorted keys the first case would give
  // "messageUrl,picUrl,text,title," and fail.
  auto keys = [](const DingJson& json) {
    std::string out;
    for (auto it = json.begin(); it != json.end(); ++it) out += it.key() + ",";
    return out;
  };
  // Needs one link so that ["links"][0] exists in the last case; the card without links is checked
  // after the loop.
  Ding_feedCard feed;
  feed.links.push_back({"t", "m", "p"});
  struct Case {
    DingJson json;
    std::string keys;
  } cases[] = {
      {Ding_link{}.ToJson(), "text,title,picUrl,messageUrl,"},
      {Ding_markdown{}.ToJson(), "title,text,"},
      {Ding_actionCard{}.ToJson(), "title,text,btnOrientation,singleTitle,singleURL,"},
      {Ding_links{}.ToJson(), "title,messageURL,picURL,"},
      {DingLink{}.ToJson(), "msgtype,link,"},
      {DingMarkdown{}.ToJson(), "msgtype,at,markdown,"},
      {DingActionCard{}.ToJson(), "msgtype,actionCard,"},
      {DingFeedCard{}.ToJson(), "msgtype,"},
      {feed.ToJson()["links"][0], "title,messageURL,picURL,"},
  };
  for (const auto& c : cases) EXPECT_EQ(keys(c.json), c.keys) << c.json.dump();
  EXPECT_EQ(Ding_feedCard{}.ToJson().dump(), "{\"links\":[]}");
  EXPECT_STREQ(DingSendTypeName(DingSendType::actionCard), "actionCard");
  // Pins the number as well as the name: an enumerator inserted ahead of this one would shift it
  // and fail here.
  EXPECT_EQ(static_cast<int>(DingSendType::feedCard), 5);
}

TEST_F(HttpTest, WithoutATokenTheSenderOnlyLogs) {
  LoopbackServer server;
  DingdingManager::SetWebhook(server.Url("/robot/send?access_token="), "");
  // CheckUrl answers true when the token is missing, not when the address is usable; with a token
  // set, the next test expects false.
  EXPECT_TRUE(DingdingManager::CheckUrl());
  DingdingManager::SendDingText("hello");
  EXPECT_TRUE(logs.Contains(Level::Info, "发送dingding消息:" + DingdingManager::BuildDingText("hello")));
  // No frame has been stepped, so an empty request list alone would prove little; the zero count
  // shows that nothing is waiting to be sent.
  EXPECT_EQ(loop.routines().Count(), 0u);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpTest, WithATokenTheMessageIsPostedAndTheTokenNeverLogged) {
  LoopbackServer server(200, "{\"errcode\":0,\"errmsg\":\"ok\"}");
  DingdingManager::SetWebhook(server.Url("/robot/send?access_token="), kToken);
  EXPECT_FALSE(DingdingManager::CheckUrl());
  DingdingManager::SendDingText("build 42 done");
  ASSERT_TRUE(StepUntilIdle());
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  // The token is appended to the address as it stands, which is why the base ends in
  // "access_token=".
  EXPECT_EQ(seen[0].target, "/robot/send?access_token=" + kToken);
  EXPECT_EQ(seen[0].Header("Content-Type"), std::vector<std::string>{"application/json;charset=utf-8"});
  EXPECT_EQ(seen[0].body, DingdingManager::BuildDingText("build 42 done"));
  EXPECT_TRUE(logs.Contains(Level::Info, "errmsg"));
  ExpectNoLineHoldsTheToken();
}

// A server that echoes the request put the token into the reply body, which was logged as it came.
TEST_F(HttpTest, AReplyEchoingTheTokenIsLoggedWithTheTokenRedacted) {
  std::string upper = kToken;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  // Holds the token twice, as sent and in upper case under another key, so redaction must ignore
  // letter case and cannot lean on the "access_token=" prefix.
  LoopbackServer server(200, "{\"echo\":\"/robot/send?access_token=" + kToken + "\",\"TOKEN\":\"" + upper + "\"}");
  DingdingManager::SetWebhook(server.Url("/robot/send?access_token="), kToken);
  DingdingManager::SendDingText("build 43 done");
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_TRUE(logs.Contains(Level::Info, "access_token=[redacted]"));
  EXPECT_TRUE(logs.Contains(Level::Info, "\"TOKEN\":\"[redacted]\""));
  ExpectNoLineHoldsTheToken();
}

TEST_F(HttpTest, UnsafeSettingsAreRefusedWithALogLine) {
  // A base address that is not https (nor this machine) is never contacted.
  DingdingManager::SetWebhook("http://hooks.example.org/robot/send?access_token=", kToken);
  DingdingManager::SendDingText("x");
  EXPECT_EQ(loop.routines().Count(), 0u);
  EXPECT_TRUE(logs.Contains(Level::Error, "[DingdingManager]:refused webhook address http://hooks.example.org"));

  // A token that could reshape the query is dropped, as if none were set.
  const std::string badToken = kToken + "&x=1";
  DingdingManager::SetWebhook("https://hooks.example.org/robot/send?access_token=", badToken);
  EXPECT_TRUE(DingdingManager::CheckUrl());
  EXPECT_TRUE(logs.Contains(Level::Error, "not hexadecimal"));
  // Searches for the refused token as a whole; the call after it searches for the hexadecimal part
  // alone, so a line quoting either one fails.
  for (const auto& [level, text] : logs.lines()) EXPECT_EQ(text.find(badToken), std::string::npos) << text;
  ExpectNoLineHoldsTheToken();
}

TEST_F(HttpTest, SettingsComeFromTheEnvironment) {
  LoopbackServer server;
  // setenv copies its strings, so the temporary address may die with the statement; the 1 replaces
  // a value the shell may have set.
  setenv(DingdingManager::kUrlVariable, server.Url("/robot/send?access_token=").c_str(), 1);
  setenv(DingdingManager::kTokenVariable, kToken.c_str(), 1);
  DingdingManager::LoadWebhookFromEnvironment();
  // Removed straight after loading, so a failed ASSERT further down cannot leave them to later
  // tests. The send below works from the settings already loaded.
  unsetenv(DingdingManager::kUrlVariable);
  unsetenv(DingdingManager::kTokenVariable);
  EXPECT_FALSE(DingdingManager::CheckUrl());
  DingdingManager::SendDingText("from the environment");
  ASSERT_TRUE(StepUntilIdle());
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/robot/send?access_token=" + kToken);

  // Loading again with both variables gone must replace the settings: the token of the first load
  // may not survive.
  DingdingManager::LoadWebhookFromEnvironment();
  EXPECT_TRUE(DingdingManager::CheckUrl()) << "no token in the environment";
  ExpectNoLineHoldsTheToken();
}

}  // namespace
