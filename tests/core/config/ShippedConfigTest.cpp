// The configuration assets the game ships load cleanly and hold what the code asks for by name.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/SingletonRegistry.h"
#include "core/config/ConfigManager.h"
#include "core/config/General.h"
#include "core/config/SpriteConfig.h"
#include "core/language/LanguageConfig.h"
#include "core/sound/Sound.h"
#include "platform/audio.h"
#include "platform/resources.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

namespace {

// Points the resource root at TestAssetsDir() for the length of one test. The old root is read
// before it is replaced, and the singletons are reset on both sides so that no table from another
// root is left in ConfigManager.
class ShippedConfigTest : public ::testing::Test {
 protected:
  ShippedConfigTest() : previousRoot(engine::Resources::Root()) {
    engine::Resources::SetRoot(TestAssetsDir());
    ResetAllSingletonsForTests();
  }
  ~ShippedConfigTest() override {
    ResetAllSingletonsForTests();
    engine::Resources::SetRoot(previousRoot);
  }
  std::string previousRoot;
};

TEST_F(ShippedConfigTest, EveryAssetLoadsWithoutComplaint) {
  // Capture starts before the load, because each line logged, of whatever level, becomes a failure
  // below.
  LogCapture logs;
  EXPECT_GE(ConfigManager::Instance().LoadConfig(), 4);
  for (const auto& [level, text] : logs.lines()) ADD_FAILURE() << text;
  for (std::string_view name : {"General", "SpriteConfig", "LanguageConfig", "Sound"})
    EXPECT_NE(ConfigManager::Instance().Find(name), nullptr) << name;
  ASSERT_NE(ConfigManager::general(), nullptr);
  EXPECT_FALSE(ConfigManager::general()->LbText.path.empty());
  EXPECT_FALSE(ConfigManager::general()->Finger.path.empty());
}

TEST_F(ShippedConfigTest, TextsSoundsAndPicturesTheCodeAsksFor) {
  ConfigManager::Instance().LoadConfig();
  // Capture starts after the load here, so the check at the end covers the lookups, clips and
  // paths of this test.
  LogCapture logs;
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  ASSERT_NE(texts, nullptr);
  // A missing key comes back as the key itself, so a result that differs from the key means a text
  // was found.
  for (const char* key : {"Message_NoReadyAD", "BuySuccess", "BuyFail", "SpinADCount", "AlreadyMaxLevel"})
    EXPECT_NE(texts->GetStringContent(key), key);
  EXPECT_EQ(texts->GetStringContent("SpinADCount", {"7", "10"}), "Spins left: 7/10");
  for (const auto& row : texts->tableList) {
    EXPECT_FALSE(row.en.empty()) << row.key;
    EXPECT_FALSE(row.zh.empty()) << row.key;
  }

  engine::Audio::ResetForTests();
  for (const auto& row : ConfigManager::GetConfig<Sound>()->tableList) EXPECT_NE(row.Clip(), nullptr) << row.SoundName;
  engine::Audio::ResetForTests();

  for (const char* name : {"Gold", "Diamond"}) EXPECT_NE(ConfigManager::GetConfig<SpriteConfig>()->GetConfigInfoByKey(name), nullptr);
  for (const auto& row : ConfigManager::GetConfig<SpriteConfig>()->tableList) {
    // The table holds paths without an extension; .png is added here, and the file must be on
    // disk.
    auto file = engine::Resources::FilePath(row.ImageSprite.path, ".png");
    ASSERT_TRUE(file.has_value()) << row.ImageName;
    EXPECT_TRUE(std::filesystem::exists(*file)) << *file;
  }
  for (const auto& [level, text] : logs.lines()) ADD_FAILURE() << text;
}

}  // namespace
