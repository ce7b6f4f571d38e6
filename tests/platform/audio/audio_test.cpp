// The silent device stands in for the sound card: it records what was played and for how long.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "support/log_capture.h"
#include "support/test_assets.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  // Time, audio and the resource root are shared by the whole process, so each test puts them in a
  // known state. Install comes after the reset, so the silent device belongs to this test's loop.
  AudioTest() : loop(scene) {
    Time::ResetForTests();
    Audio::ResetForTests();
    Resources::SetRoot(TestAssetsDir());
    Audio::Install(loop);
  }
  // Some tests swap the device or point the resources at a temporary folder, so both are put back
  // for the next test.
  ~AudioTest() override {
    Audio::ResetForTests();
    Resources::SetRoot(TestAssetsDir());
  }
  // Valid only while the silent device is installed. Once a mixer is set, Silent() gives null and
  // this would dereference it.
  SilentAudioDevice& device() { return *Audio::Silent(); }

  Scene scene;
  FrameLoop loop;
};

}  // namespace

TEST_F(AudioTest, EveryShippedSoundLoadsWithItsLength) {
  for (const char* name : {"Sounds/Coin", "Sounds/Pop", "Sounds/Click", "Sounds/Unlock", "Sounds/Whoosh",
                           "Sounds/Drop", "Sounds/LevelUp"}) {
    SCOPED_TRACE(name);
    auto clip = Audio::LoadClip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    // The limits are loose: they catch an empty or badly decoded clip without fixing each sound's
    // length.
    EXPECT_GT(clip->length(), 0.02f);
    EXPECT_LT(clip->length(), 1.5f);
  }
  EXPECT_EQ(Audio::LoadClip("Sounds/Coin"), Audio::LoadClip("Sounds/Coin")) << "loaded once";
}

TEST_F(AudioTest, TheRecordKeepsTheLatestStartsOnly) {
  auto coin = Audio::LoadClip("Sounds/Coin");
  auto pop = Audio::LoadClip("Sounds/Pop");
  // Both clips are dereferenced below, so a failed load has to end the test here.
  ASSERT_TRUE(coin && pop);
  // Twice the limit forces old entries out. The size is then checked as a range, so several
  // entries may be dropped at a time, as long as more than half the limit remains.
  for (std::size_t i = 0; i < SilentAudioDevice::kPlaysKept * 2; ++i) device().Play(*coin, 1.0f, false);
  device().Play(*pop, 0.25f, false);
  EXPECT_LE(device().plays().size(), SilentAudioDevice::kPlaysKept);
  EXPECT_GT(device().plays().size(), SilentAudioDevice::kPlaysKept / 2);
  EXPECT_EQ(device().plays().back().clip, "Sounds/Pop");
  EXPECT_FLOAT_EQ(device().plays().back().volume, 0.25f);
}

TEST_F(AudioTest, SourcePlaysRestartsStopsAndRecords) {
  auto* source = scene.CreateNode("Manager")->AddComponent<AudioSource>();
  source->SetClip(Audio::LoadClip("Sounds/Coin"));  // 0.35 s
  source->SetVolume(0.5f);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  loop.Step(0.2);
  source->Play();  // restarts: plays its full length again
  // Without the restart 0.4 s would have passed and the 0.35 s clip would be over. Counted from
  // the restart it is only 0.2 s, and the next step brings it to 0.4 s and ends it.
  loop.Step(0.2);
  EXPECT_TRUE(source->isPlaying());
  loop.Step(0.2);
  EXPECT_FALSE(source->isPlaying()) << "a clip ends after its length";
  // A restart is recorded as a start of its own.
  ASSERT_EQ(device().plays().size(), 2u);
  EXPECT_EQ(device().plays()[0].clip, "Sounds/Coin");
  EXPECT_FLOAT_EQ(device().plays()[0].volume, 0.5f);
  EXPECT_EQ(device().PlayCount("Sounds/Coin"), 2);

  source->SetLoop(true);
  source->Play();
  // Two steps make 0.6 s, well past the 0.35 s length, so only looping can keep it playing.
  loop.Step(0.3);
  loop.Step(0.3);
  EXPECT_TRUE(source->isPlaying()) << "a loop plays until stopped";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Stopping must also free the voice in the device, not just change what the source reports.
  EXPECT_EQ(device().activeVoiceCount(), 0u);
}

TEST_F(AudioTest, PlayOnAwakeIsOffByDefaultAndInactiveSourcesStaySilent) {
  Node* n = scene.CreateNode("Speaker");
  // Hidden before the sources are added, so play-on-awake cannot fire while they are being set up.
  n->SetActive(false);
  auto* quiet = n->AddComponent<AudioSource>();
  quiet->SetClipPath("Sounds/Pop");
  auto* eager = n->AddComponent<AudioSource>();
  eager->SetClipPath("Sounds/Click");
  eager->SetPlayOnAwake(true);
  quiet->Play();
  EXPECT_EQ(device().plays().size(), 0u) << "an inactive source plays nothing";
  // Only Click starts now. The earlier Play on the hidden source was dropped, not saved up for
  // later.
  n->SetActive(true);
  ASSERT_EQ(device().plays().size(), 1u);
  EXPECT_EQ(device().plays()[0].clip, "Sounds/Click");
  n->SetActive(false);
  EXPECT_FALSE(eager->isPlaying()) << "deactivating silences it";
}

TEST_F(AudioTest, MissingOrBrokenFilesLogOnceAndPlayNothing) {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "tidy_audio_test";
  std::filesystem::create_directories(root / "Sounds");
  std::ofstream(root / "Sounds" / "Broken.wav") << "this is not a sound";
  // Begins with the RIFF tag but breaks off before any sound data, whereas Broken.wav does not
  // even start like a sound file.
  std::ofstream(root / "Sounds" / "Cut.wav") << "RIFF\x10\0\0\0WAVEfmt ";
  Resources::SetRoot(root.string());

  LogCapture logs;
  auto* source = scene.CreateNode("Speaker")->AddComponent<AudioSource>();
  // Each name is loaded twice directly and then asked for again through the source, yet may log
  // only once, so a failed load has to be remembered as well as a good one.
  for (const char* name : {"Sounds/Missing", "Sounds/Broken", "Sounds/Cut"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Audio::LoadClip(name), nullptr);
    EXPECT_EQ(Audio::LoadClip(name), nullptr);
    source->SetClipPath(name);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
  }
  EXPECT_EQ(logs.Count(log::Level::Error), 3) << "one line per file, however often it is asked for";
  EXPECT_TRUE(logs.Contains(log::Level::Error, "Sounds/Missing"));
  EXPECT_TRUE(logs.Contains(log::Level::Error, "Broken.wav"));
  EXPECT_TRUE(device().plays().empty());
  std::filesystem::remove_all(root);
}

TEST_F(AudioTest, ReplacingTheDeviceSilencesOldVoices) {
  auto* source = scene.CreateNode("Speaker")->AddComponent<AudioSource>();
  source->SetClipPath("Sounds/Unlock");
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Null brings in a new silent device with an empty record, which is why the count at the end is
  // 1 and not 2.
  Audio::SetDevice(nullptr);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // the path reloads on the new device
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(device().PlayCount("Sounds/Unlock"), 1);
}

TEST_F(AudioTest, MixerDeviceOnTheDummyDriverPlaysAndStops) {
  // Set before the mixer is created, because SDL reads it when it opens the audio. The dummy
  // driver needs no sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = CreateMixerAudioDevice();
  ASSERT_NE(mixer, nullptr);
  EXPECT_FALSE(mixer->IsSilent());
  Audio::SetDevice(std::move(mixer));
  // From here on the fixture's device() cannot be used, as there is no silent device behind it.
  EXPECT_EQ(Audio::Silent(), nullptr);
  auto clip = Audio::LoadClip("Sounds/Unlock");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 1.1f, 0.01f);
  auto* source = scene.CreateNode("Speaker")->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Changed while the loop is playing, so the new volume is applied to a live voice.
  source->SetVolume(0.3f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  Audio::SetDevice(nullptr);  // closes the mixer
}
