#include "core/device/SystemManager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/SingletonRegistry.h"
#include "core/events/EventManager.h"
#include "core/save/LocalSave.h"
#include "core/sound/SoundManager.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/haptics.h"
#include "platform/prefs.h"
#include "support/headless_game.h"
#include "support/log_capture.h"

namespace {

using engine::HapticTypes;

// The pid is part of the name, so the path is worked out before the fork and used by both runs;
// calling this in the child would give another file.
std::string SharedSave() {
  return (std::filesystem::temp_directory_path() / ("tidy_settings_" + std::to_string(::getpid()) + ".sqlite3"))
      .string();
}

void RemoveSave(const std::string& path) {
  for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(path + ext);
}

// One run of the game on the given save, as the executable would run it.
struct GameRun {
  explicit GameRun(const std::string& save) {
    game.options.savePath = save;
    game.Start();
    game.Frames(12);
  }
  HeadlessGame game{"Scenes/RenderTest"};
};

TEST(SystemManagerTest, SoundTurnedOffStaysOffInTheNextProcessAndSilencesTheSoundPlayer) {
  const std::string save = SharedSave();
  RemoveSave(save);

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The exit code tells the parent what happened: 1 if the sound was already off, 2 if it was
    // still on after the toggle, 0 if it went off.
    int code = 1;
    {
      GameRun first(save);
      if (SystemManager::Instance().Sound()) {
        SystemManager::Instance().SetSound();  // the toggle
        first.game.Frame();                    // flushed and committed at the frame's end
        code = SystemManager::Instance().Sound() ? 2 : 0;
      }
    }
    ::_exit(code);
  }
  int status = 0;
  // The parent waits for the child to end, so the two runs do not have the save open together.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the first run could not turn the sound off";

  {
    GameRun second(save);
    EXPECT_FALSE(SystemManager::Instance().Sound());
    EXPECT_TRUE(SystemManager::Instance().Vibration());
    engine::Audio::Silent()->ClearPlays();
    SoundManager::Instance()->PlayerSoundName("Click");
    EXPECT_EQ(engine::Audio::Silent()->PlayCount("Sounds/Click"), 0);

    SystemManager::Instance().SetSound(true);
    SoundManager::Instance()->PlayerSoundName("Click");
    EXPECT_EQ(engine::Audio::Silent()->PlayCount("Sounds/Click"), 1);
  }
  RemoveSave(save);
}

TEST(SystemManagerTest, VibrationPlaysPresetsOnlyWhileSwitchedOn) {
  ResetAllSingletonsForTests();
  engine::PrefsStore::Instance().DeleteAll();
  engine::Haptics::ResetForTests();
  SystemManager& settings = SystemManager::Instance();
  settings.PlayButtonVibrate();
  settings.PlayVibrate(HapticTypes::HeavyImpact);
  settings.SetVibration();
  settings.PlayVibrate(HapticTypes::Success);
  EXPECT_FALSE(settings.Vibration());
  EXPECT_EQ(engine::Haptics::Null()->played(), (std::vector<HapticTypes>{HapticTypes::Selection, HapticTypes::HeavyImpact}));
  // As durations, the way a browser's vibration call takes them: a button is one short beat.
  const auto& patterns = engine::Haptics::Null()->patterns();
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(patterns[0], (std::vector<int>{10}));
  EXPECT_GT(patterns[1].front(), patterns[0].front());
  ResetAllSingletonsForTests();
  engine::Haptics::ResetForTests();
}

TEST(SystemManagerTest, EveryHapticPresetIsAPatternOfVibrationsAndPauses) {
  for (HapticTypes preset : {HapticTypes::Selection, HapticTypes::Success, HapticTypes::Warning, HapticTypes::Failure,
                             HapticTypes::LightImpact, HapticTypes::MediumImpact, HapticTypes::HeavyImpact,
                             HapticTypes::RigidImpact, HapticTypes::SoftImpact}) {
    const auto pattern = engine::HapticPatternMs(preset);
    SCOPED_TRACE(engine::EnumName(preset));
    ASSERT_FALSE(pattern.empty());
    EXPECT_EQ(pattern.size() % 2, 1u);  // ends on a vibration, not a pause
    for (int ms : pattern) EXPECT_TRUE(ms > 0 && ms <= 100) << ms;
  }
}

TEST(SystemManagerTest, TheRenderScaleCapsThePixelRatioAndIsKept) {
  ResetAllSingletonsForTests();
  engine::PrefsStore::Instance().DeleteAll();
  engine::Screen::ResetForTests(1170, 2532);  // a phone at three pixels per point
  engine::Screen::SetDevicePixelRatio(3);
  SystemManager& settings = SystemManager::Instance();
  EXPECT_EQ(settings.RenderScale(), 0.0f);  // the device's own choice: every pixel on the desktop
  EXPECT_EQ(engine::Screen::width(), 1170);
  settings.SetRenderScale(2);
  EXPECT_EQ(engine::Screen::width(), 780);
  EXPECT_EQ(engine::Screen::height(), 1688);
  EXPECT_EQ(engine::Screen::windowWidth(), 1170);  // the window, and all that counts in it, stay
  settings.SetRenderScale(settings.NextRenderScale());
  EXPECT_EQ(settings.RenderScale(), 3.0f);
  EXPECT_EQ(engine::Screen::width(), 1170);
  EXPECT_EQ(settings.NextRenderScale(), 0.0f);  // round to the device's choice again
  settings.SetRenderScale(0.5f);
  LocalSave::Instance().OnUpdate();

  // Kept in the save and applied when the settings come back; the adaptive resolution's smaller
  // width still holds under it.
  ResetAllSingletonsForTests();
  engine::Screen::SetPixelRatioCap(0);
  engine::Screen::SetResolution(300, 649, true);
  SystemManager::Instance();
  EXPECT_EQ(engine::Screen::pixelRatioCap(), 0.5f);
  engine::Screen::SetWindowSize(1170, 2532);
  EXPECT_EQ(engine::Screen::width(), 195);
  engine::Screen::SetWindowSize(2532, 1170);  // turned: the cap follows the new shape
  EXPECT_EQ(engine::Screen::width(), 300);
  EXPECT_EQ(engine::Screen::height(), 138);

  // A damaged value is the device's choice again, with a warning.
  engine::PrefsStore::Instance().SetFloat("renderScale", 99);
  ResetAllSingletonsForTests();
  {
    LogCapture logs;
    EXPECT_EQ(SystemManager::Instance().RenderScale(), 0.0f);
    EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "renderScale"));
  }
  ResetAllSingletonsForTests();
  engine::Screen::ResetForTests();
}

TEST(SystemManagerTest, TheLanguageIsEnglishFirstKeptWhenChosenAndEnglishForAnyOtherSavedValue) {
  ResetAllSingletonsForTests();
  engine::PrefsStore::Instance().DeleteAll();
  int told = 0;
  auto listener = EventManager::Instance().RegisterEvent(EventEnum::LanguageChange, [&] { ++told; });
  EXPECT_EQ(SystemManager::Instance().GetLanguage(), Language::English);
  SystemManager::Instance().SetLanguage(Language::English);  // no change: nothing to tell
  EXPECT_EQ(told, 0);
  SystemManager::Instance().SetLanguage(Language::Chinese);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(LanguageConfig::CurrentLanguage(), Language::Chinese);
  LocalSave::Instance().OnUpdate();
  EXPECT_EQ(engine::PrefsStore::Instance().GetString("language", ""), "zh");

  // The next start reads it back; the settings gone, the column is English again.
  ResetAllSingletonsForTests();
  EXPECT_EQ(LanguageConfig::CurrentLanguage(), Language::English);
  EXPECT_EQ(SystemManager::Instance().GetLanguage(), Language::Chinese);

  for (const char* damaged : {"fr", "", "ZH", "zh-CN"}) {
    SCOPED_TRACE(damaged);
    ResetAllSingletonsForTests();
    engine::PrefsStore::Instance().SetString("language", damaged);
    LogCapture logs;
    EXPECT_EQ(SystemManager::Instance().GetLanguage(), Language::English);
    EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "language holds '" + std::string(damaged) + "'"));
    LocalSave::Instance().OnUpdate();
    EXPECT_EQ(engine::PrefsStore::Instance().GetString("language", ""), "en");
  }
  ResetAllSingletonsForTests();
}

}  // namespace
