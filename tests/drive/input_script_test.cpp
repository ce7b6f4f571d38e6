/*
 * Feeds short texts of JSON lines to ParseInputScript and checks the actions and errors it
 * returns, without starting a game or running an action. Good lines must come back sorted by time
 * with their values intact, while a bad line must cost only itself. The key-name lookup is checked
 * directly as well.
 */
#include <gtest/gtest.h>

#include "drive/InputScript.h"

using namespace drive;

TEST(InputScript, ReadsEveryActionKindInOrderOfTime) {
  const ParsedScript s = ParseInputScript(
      "{\"at\":3,\"key\":\"w\",\"seconds\":2}\n"
      "\n"
      "# a comment\n"
      "{\"at\":1.5,\"tap\":\"UIMain/btnShop\"}\n"
      "{\"at\":2,\"drag\":[1,2,3,4],\"seconds\":0.5}\n"
      "{\"at\":4,\"wheel\":-3,\"x\":200,\"y\":400}\n"
      "{\"at\":5,\"dump\":\"ui.json\"}\n"
      "{\"at\":6,\"screenshot\":\"a.png\"}\n"
      "{\"at\":7,\"quit\":true}\n");
  ASSERT_TRUE(s.errors.empty()) << s.errors.front();
  ASSERT_EQ(s.actions.size(), 7u);
  EXPECT_EQ(std::get<TapAction>(s.actions[0].what).path, "UIMain/btnShop");
  EXPECT_EQ(s.actions[0].line, 4);
  const auto& drag = std::get<DragAction>(s.actions[1].what);
  EXPECT_EQ(drag.x2, 3);
  EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
  EXPECT_EQ(std::get<KeyAction>(s.actions[2].what).key, engine::KeyCode('w'));
  EXPECT_EQ(std::get<WheelAction>(s.actions[3].what).steps, -3);
  EXPECT_EQ(std::get<DumpAction>(s.actions[4].what).path, "ui.json");
  EXPECT_TRUE(std::holds_alternative<ScreenshotAction>(s.actions[5].what));
  EXPECT_TRUE(std::holds_alternative<QuitAction>(s.actions[6].what));
}

TEST(InputScript, NamesTheLineOfEveryActionItCannotRead) {
  struct Case {
    const char* line;
    const char* complaint;
  };
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {"[1,2]", "expected a JSON object"},
      {"{\"at\":-1,\"quit\":true}", "\"at\""},
      {"{\"at\":1}", "no action"},
      {"{\"tap\":\"\"}", "\"tap\""},
      {"{\"drag\":[1,2,3]}", "\"drag\""},
      {"{\"key\":\"nosuchkey\"}", "\"key\""},
      {"{\"wheel\":\"up\"}", "\"wheel\""},
      {"{\"dump\":5}", "\"dump\""},
  };
  for (const Case& c : cases) {
    const ParsedScript s = ParseInputScript(std::string("{\"at\":0,\"quit\":true}\n") + c.line + "\n");
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_NE(s.errors[0].find("line 2"), std::string::npos) << s.errors[0];
    EXPECT_NE(s.errors[0].find(c.complaint), std::string::npos) << c.line << " -> " << s.errors[0];
    EXPECT_EQ(s.actions.size(), 1u) << "the good line still runs";
  }
}

TEST(InputScript, KnowsKeysByLetterAndName) {
  EXPECT_EQ(KeyByName("W"), engine::KeyCode('w'));
  // Lookup ignores case, and an unknown name gives an empty optional.
  EXPECT_EQ(KeyByName("left"), engine::KeyCode::Left);
  EXPECT_EQ(KeyByName("Escape"), engine::KeyCode::Escape);
  EXPECT_FALSE(KeyByName("hyper").has_value());
}
