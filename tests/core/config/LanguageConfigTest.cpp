/*
 * Checks how a text key becomes the text a player reads. The table holds one row per key with a zh
 * and an en column; a lookup picks the column of the current language, puts the arguments in and
 * falls back to readable text when something is missing. The language is static state shared by
 * all tables, not part of the loaded one, so a test that changes it has to set it back.
 */
#include "core/language/LanguageConfig.h"

#include <gtest/gtest.h>

#include "ConfigFolder.h"
#include "core/config/ConfigManager.h"
#include "support/log_capture.h"

namespace {

using engine::log::Level;

TEST(LanguageConfigTest, TextsByKeyWithArgumentsAndTheKeyAsFallback) {
  ConfigFolder folder;
  // Hire_One is the singular row of Hire. Arguments keep their numbers there: with {"1", "2"} the
  // unused "1" is dropped and "2" still fills {1}. SpinADCount has no such row, and its first
  // duplicate wins.
  folder.Write("Config/LanguageConfig.json", R"({"class": "LanguageConfig", "tableList": [
      {"key": "SpinADCount", "zh": "剩余次数:{0}", "en": "Free spins left: {0}/{1}"},
      {"key": "SpinADCount", "zh": "重复", "en": "duplicate"},
      {"key": "BuyFail", "zh": "购买失败", "en": "Purchase failed"},
      {"key": "Hire", "zh": "雇佣{0}名工人", "en": "Hire {0} workers in area {1}"},
      {"key": "Hire_One", "zh": "雇佣1名工人", "en": "Hire a worker in area {1}"}]})");
  ConfigManager::Instance().LoadConfig();
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  ASSERT_NE(texts, nullptr);

  EXPECT_EQ(texts->GetStringContent("BuyFail"), "Purchase failed");
  EXPECT_EQ(texts->GetStringContent("SpinADCount", {"7", "10"}), "Free spins left: 7/10");
  // A count of one reads the singular row where there is one, and the plain row elsewhere.
  EXPECT_EQ(texts->GetStringContent("Hire", {"1", "2"}), "Hire a worker in area 2");
  EXPECT_EQ(texts->GetStringContent("Hire", {"3", "2"}), "Hire 3 workers in area 2");
  EXPECT_EQ(texts->GetStringContent("SpinADCount", {"1", "10"}), "Free spins left: 1/10");

  LogCapture logs;
  // A missing key is returned as its own text, with an error from the table lookup and a warning
  // from the text lookup.
  EXPECT_EQ(texts->GetStringContent("Message_Missing"), "Message_Missing");
  EXPECT_TRUE(logs.Contains(Level::Error, "LanguageConfig:没有找到此值:Message_Missing"));
  EXPECT_TRUE(logs.Contains(Level::Warning, "not fin key:Message_Missing"));
  // A missing key with arguments still shows the key, and a format without enough arguments stays
  // readable.
  EXPECT_EQ(texts->GetStringContent("Nope", {"1"}), "Nope");
  // With one argument only {0} is filled; {1} stays in the text as it is.
  EXPECT_EQ(texts->GetStringContent("SpinADCount", {"7"}), "Free spins left: 7/{1}");
}

TEST(LanguageConfigTest, TheChosenColumnIsShownAndARowWithoutItShowsEnglishWithOneLinePerKey) {
  ConfigFolder folder;
  // An empty zh text counts as missing, as the Untranslated row shows.
  folder.Write("Config/LanguageConfig.json", R"({"class": "LanguageConfig", "tableList": [
      {"key": "BuyFail", "zh": "购买失败", "en": "Purchase failed"},
      {"key": "Hire", "zh": "雇佣{0}名工人", "en": "Hire {0} workers"},
      {"key": "Hire_One", "zh": "雇佣一名工人", "en": "Hire a worker"},
      {"key": "Untranslated", "zh": "", "en": "Only in English"}]})");
  ConfigManager::Instance().LoadConfig();
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  ASSERT_NE(texts, nullptr);

  // Switching after the load is enough: the loaded table answers from the other column without
  // being read again.
  LanguageConfig::SetLanguage(Language::Chinese);
  LogCapture logs;
  EXPECT_EQ(texts->Content("BuyFail"), "购买失败");
  EXPECT_EQ(texts->GetStringContent("Hire", {"3"}), "雇佣3名工人");
  // The singular row is chosen by the count, not by the language, so Chinese uses Hire_One too.
  EXPECT_EQ(texts->GetStringContent("Hire", {"1"}), "雇佣一名工人");
  EXPECT_EQ(texts->Content("Untranslated"), "Only in English");
  // Asked twice so that the count below shows the warning comes once per key, not once per lookup.
  EXPECT_EQ(texts->Content("Untranslated"), "Only in English");
  EXPECT_EQ(logs.Count(Level::Warning), 1);
  EXPECT_TRUE(logs.Contains(Level::Warning, "Untranslated has no zh text"));
  EXPECT_EQ(texts->Content("Missing"), "Missing");  // no row at all: the key, as in English

  // Also puts the shared language back for the tests that run after this one in the same process.
  LanguageConfig::SetLanguage(Language::English);
  EXPECT_EQ(texts->Content("BuyFail"), "Purchase failed");
  EXPECT_EQ(texts->GetStringContent("Hire", {"1"}), "Hire a worker");
}

TEST(LanguageConfigTest, LanguagesByTheirCodes) {
  // Going to the code and back must give the same language, since the saved setting holds the
  // code.
  for (Language language : {Language::English, Language::Chinese})
    EXPECT_EQ(LanguageConfig::FromCode(LanguageConfig::Code(language)), language);
  EXPECT_EQ(LanguageConfig::Code(Language::Chinese), "zh");
  // The match is exact: other case, a region suffix, an unknown language and an empty text all
  // give no language.
  for (const char* other : {"", "EN", "zh_CN", "de"}) EXPECT_FALSE(LanguageConfig::FromCode(other)) << other;
}

}  // namespace
