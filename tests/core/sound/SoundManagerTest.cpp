/*
 * Plays sounds through SoundManager against a silent audio backend that records each play. The
 * fixture writes a short WAV and a sound table to a folder, loads the table, and hands the manager
 * an on/off switch. A play then goes from sound name to clip path to an audio source, and the
 * tests check the sources and the recorded plays.
 */
#include "core/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../config/ConfigFolder.h"
#include "core/config/ConfigManager.h"
#include "platform/loop.h"
#include "support/log_capture.h"

namespace {

using engine::log::Level;

// A tenth of a second of silence: 22050 Hz, 16-bit, mono.
std::string SilentWav() {
  // 2205 samples at 22050 Hz last 0.1 s, and at 2 bytes each they take 4410 bytes.
  const std::uint32_t samples = 2205, dataBytes = samples * 2;
  std::string w;
  // Writes the low byte first, as RIFF requires: 4446 (0x115E) becomes 5E 11 00 00.
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(char((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) w.push_back(char((v >> (8 * i)) & 0xff)); };
  w += "RIFF";
  // The size covers what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data
  // header make 36, plus the samples.
  u32(36 + dataBytes);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(22050 * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(dataBytes);
  w.append(dataBytes, '\0');
  return w;
}

struct Switch : ISoundSetting {
  bool on = true;
  bool IsSoundOn() const override { return on; }
};

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    engine::Audio::ResetForTests();
    // Both files must be written before LoadConfig reads the folder.
    folder.Write("Sounds/Beep.wav", SilentWav());
    folder.Write("Config/Sound.json", R"({"class": "Sound", "tableList": [
        {"SoundName": "beep", "SoundAudioClip": "Sounds/Beep", "Explain": "test"},
        {"SoundName": "broken", "SoundAudioClip": "Sounds/Missing"}]})");
    ConfigManager::Instance().LoadConfig();
    SoundManager::SetSoundSetting(&soundSwitch);
  }
  ~SoundManagerTest() override {
    // The manager was given the address of soundSwitch, so it is cleared before that member is
    // destroyed.
    SoundManager::SetSoundSetting(nullptr);
    engine::Audio::ResetForTests();
  }
  int Plays() const { return engine::Audio::Silent()->PlayCount("Sounds/Beep"); }

  ConfigFolder folder;
  // Declared before loop, which is built from a reference to it.
  engine::Scene scene;
  engine::FrameLoop loop{scene};
  Switch soundSwitch;
};

TEST_F(SoundManagerTest, OneSourcePerSoundNameOnTheManager) {
  SoundManager* sounds = SoundManager::Instance();
  ASSERT_NE(sounds, nullptr);
  sounds->PlayerSoundName("beep", 0.5f);
  sounds->PlayerSoundName("beep");
  EXPECT_EQ(Plays(), 2);
  EXPECT_EQ(sounds->audioSourceDict().size(), 1u);
  EXPECT_EQ(sounds->node()->GetComponents<engine::AudioSource>().size(), 1u);
  EXPECT_EQ(engine::Audio::Silent()->plays().front().volume, 0.5f);

  engine::Node* can = scene.CreateNode("TrashCan");
  sounds->PlayerSoundName("beep", *can, 0.25f);
  ASSERT_NE(can->GetComponent<engine::AudioSource>(), nullptr);
  EXPECT_EQ(can->GetComponent<engine::AudioSource>()->volume(), 0.25f);
  EXPECT_EQ(Plays(), 3);
}

TEST_F(SoundManagerTest, SwitchedOffOrMissingPlaysNothing) {
  SoundManager* sounds = SoundManager::Instance();
  soundSwitch.on = false;
  sounds->PlayerSoundName("beep");
  // An empty dictionary shows that the switch is checked before a source is made.
  EXPECT_TRUE(sounds->audioSourceDict().empty());
  EXPECT_EQ(Plays(), 0);

  soundSwitch.on = true;
  LogCapture logs;
  sounds->PlayerSoundName("nothing");
  EXPECT_TRUE(logs.Contains(Level::Error, "Sound:没有找到此值:nothing"));
  EXPECT_TRUE(sounds->audioSourceDict().empty());
  sounds->PlayerSoundName("broken");  // a row whose file is missing: logged, silent, no crash
  EXPECT_TRUE(logs.Contains(Level::Error, "Sounds/Missing"));
  // Covers the whole test: neither the switched-off call, the unknown name nor the missing file
  // left a play.
  EXPECT_TRUE(engine::Audio::Silent()->plays().empty());
}

}  // namespace
