/*
 * Checks that a LanguageComponent fills the Text components on its node from LanguageConfig
 * whenever the node is shown. The table is loaded first, and each label is then switched on to
 * trigger the fill.
 */
#include "core/language/LanguageComponent.h"

#include <gtest/gtest.h>

#include "ConfigFolder.h"
#include "core/config/ConfigManager.h"
#include "platform/ui.h"
#include "support/log_capture.h"

namespace {

TEST(LanguageComponentTest, EveryLabelOnTheNodeTakesTheEnglishTextEachTimeItShows) {
  ConfigFolder folder;
  folder.Write("Config/LanguageConfig.json", R"({"class": "LanguageConfig", "tableList": [
      {"key": "BuyFail", "zh": "购买失败", "en": "Purchase failed"}]})");
  ConfigManager::Instance().LoadConfig();

  engine::Scene scene;
  engine::Node* label = scene.CreateNode("lb_title");
  // The node is off while it is built, so the key is set before the component is first shown.
  label->SetActive(false);
  auto* plain = label->AddComponent<engine::Text>();
  auto* rich = label->AddComponent<engine::Text>();
  label->AddComponent<LanguageComponent>()->key = "BuyFail";
  label->SetActive(true);
  EXPECT_EQ(plain->text(), "Purchase failed");
  EXPECT_EQ(rich->text(), "Purchase failed");

  // Shown again after code wrote over it: the table's text comes back.
  plain->SetText("123");
  // The text is filled in on the switch from off to on, so the node has to be turned off first.
  label->SetActive(false);
  label->SetActive(true);
  EXPECT_EQ(plain->text(), "Purchase failed");

  // A key the table lacks shows the key itself.
  LogCapture logs;
  engine::Node* other = scene.CreateNode("lb_other");
  other->SetActive(false);
  auto* text = other->AddComponent<engine::Text>();
  other->AddComponent<LanguageComponent>()->key = "Message_Missing";
  other->SetActive(true);
  EXPECT_EQ(text->text(), "Message_Missing");
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "not fin key:Message_Missing"));
}

}  // namespace
