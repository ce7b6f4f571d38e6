/*
 * Checks that SystemManager keeps the sound switch across runs through the save file, and that
 * both switches hold back their output. The first test starts the game twice on one save, in a
 * forked child and then in the parent. The second uses the settings directly and reads back which
 * haptics were played.
 */
#include "core/device/SystemManager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/SingletonRegistry.h"
#include "core/sound/SoundManager.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/prefs.h"
#include "support/headless_game.h"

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
  // Without an argument this flips the switch, here to off, so the Success preset after it is
  // missing from played().
  settings.SetVibration();
  settings.PlayVibrate(HapticTypes::Success);
  EXPECT_FALSE(settings.Vibration());
  EXPECT_EQ(engine::Haptics::Null()->played(), (std::vector<HapticTypes>{HapticTypes::Selection, HapticTypes::HeavyImpact}));
  ResetAllSingletonsForTests();
  engine::Haptics::ResetForTests();
}

}  // namespace
