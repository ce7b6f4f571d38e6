// The configuration assets the game ships load cleanly and hold what the code asks for by name.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/SingletonRegistry.h"
#include "core/config/ConfigManager.h"
#include "core/config/General.h"
#include "core/config/SpriteConfig.h"
#include "core/language/LanguageConfig.h"
#include "core/math/ExtendMethod.h"
#include "core/sound/Sound.h"
#include "platform/audio.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

namespace {

// Points the asset root at the test assets while a test runs. The singletons are reset on both
// sides, so tables loaded from another root are not seen here and these do not reach later tests.
class ShippedConfigTest : public ::testing::Test {
 protected:
  // The old root is read in the initialiser list, before the body replaces it.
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
  LogCapture logs;
  // A lower bound, so further tables can be shipped without changing the test; the four it stands
  // on are named below.
  EXPECT_GE(ConfigManager::Instance().LoadConfig(), 4);
  // A line of whatever level fails the test, even a warning, and its text becomes the failure
  // message.
  for (const auto& [level, text] : logs.lines()) ADD_FAILURE() << text;
  for (std::string_view name : {"General", "SpriteConfig", "LanguageConfig", "Sound"})
    EXPECT_NE(ConfigManager::Instance().Find(name), nullptr) << name;
  ASSERT_NE(ConfigManager::general(), nullptr);
  // Checks that the paths are filled in, not that the prefabs they name exist.
  EXPECT_FALSE(ConfigManager::general()->LbText.path.empty());
  EXPECT_FALSE(ConfigManager::general()->Finger.path.empty());
}

TEST_F(ShippedConfigTest, TextsSoundsAndPicturesTheCodeAsksFor) {
  ConfigManager::Instance().LoadConfig();
  // Starts after the load, whose own lines the test above covers.
  LogCapture logs;
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  ASSERT_NE(texts, nullptr);
  // A missing key comes back as its own text, so a result that differs from the key proves there
  // is a row with a text.
  for (const char* key : {"Message_NoReadyAD", "BuySuccess", "BuyFail", "SpinADCount", "AlreadyMaxLevel"})
    EXPECT_NE(texts->GetStringContent(key), key);
  EXPECT_EQ(texts->GetStringContent("SpinADCount", {"7", "10"}), "Spins left: 7/10");
  // A gap in zh would not break the game, which would show the English text and warn, so it has to
  // be looked for here.
  for (const auto& row : texts->tableList) {
    EXPECT_FALSE(row.en.empty()) << row.key;
    EXPECT_FALSE(row.zh.empty()) << row.key;
  }

  engine::Audio::ResetForTests();
  // Asks for the clip itself, so a row whose sound cannot be loaded fails under its name.
  for (const auto& row : ConfigManager::GetConfig<Sound>()->tableList) EXPECT_NE(row.Clip(), nullptr) << row.SoundName;
  engine::Audio::ResetForTests();

  for (const char* name : {"Gold", "Diamond"}) EXPECT_NE(ConfigManager::GetConfig<SpriteConfig>()->GetConfigInfoByKey(name), nullptr);
  for (const auto& row : ConfigManager::GetConfig<SpriteConfig>()->tableList) {
    // Sprite paths carry no extension, so ".png" is added to find the file: "Sprites/Gold" becomes
    // Sprites/Gold.png. No result ends the test before it is dereferenced.
    auto file = engine::Resources::FilePath(row.ImageSprite.path, ".png");
    ASSERT_TRUE(file.has_value()) << row.ImageName;
    EXPECT_TRUE(std::filesystem::exists(*file)) << *file;
  }
  for (const auto& [level, text] : logs.lines()) ADD_FAILURE() << text;
}

// The picture comes from the sprite table by image name; the native size is the file's own (the coin
// is 128 pixels square); an unknown name leaves the image as it was and says so.
TEST_F(ShippedConfigTest, SetImageShowsTheTablesPictureAtItsOwnSizeWhenAsked) {
  ConfigManager::Instance().LoadConfig();
  auto root = engine::Node::CreateDetached("panel");
  auto* image = root->AddComponent<engine::Image>();
  // Neither square nor 128 wide, so a kept size and a native size cannot be confused below.
  image->rectTransform()->SetSizeDelta({40, 30});

  // With false only the sprite changes; the size stays 40 by 30.
  EXPECT_TRUE(ExtendMethod::SetImage(image, "Diamond", false));
  EXPECT_EQ(image->sprite, "Sprites/Diamond");
  EXPECT_EQ(image->rectTransform()->sizeDelta(), glm::vec2(40, 30));

  EXPECT_TRUE(ExtendMethod::SetImage(image, "Gold", true));
  EXPECT_EQ(image->sprite, "Sprites/Gold");
  EXPECT_EQ(image->rectTransform()->sizeDelta(), glm::vec2(128, 128));

  LogCapture logs;
  EXPECT_FALSE(ExtendMethod::SetImage(image, "NoSuchPicture", true));
  EXPECT_EQ(image->sprite, "Sprites/Gold");
  EXPECT_FALSE(logs.lines().empty());
  // The name is a valid one, so the refusal can come only from the null image.
  EXPECT_FALSE(ExtendMethod::SetImage(nullptr, "Gold", true));
}

}  // namespace
