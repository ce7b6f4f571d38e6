// The town heard through the silent audio device: the music loop under its own switch, the sounds of
// play under the sound switch, quieter far from the camera, and a pause that quietens everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/IFormService.h"
#include "core/device/SystemManager.h"
#include "core/events/EventManager.h"
#include "core/sound/GameSound.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "model/world/WorldManager.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "support/headless_game.h"

using namespace K537_Game;

namespace {

// Boots the town headless and checks what reaches the silent audio device, which records plays
// instead of sounding them. The tests change the model, flip switches or steer the hero through
// events, then run frames and read the recorded plays and active voices. The record builds up over
// a test, so counts cover everything since the start or the last clearing.
class GameSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.Frames(12);
    // A fatal failure here skips the test body, so Device() can dereference the pointer without a
    // check of its own.
    ASSERT_NE(engine::Audio::Silent(), nullptr);
  }
  engine::SilentAudioDevice& Device() const { return *engine::Audio::Silent(); }
  // A recorded play stays after the music stops, so the loop's entry alone is not enough: a voice
  // must also be active now.
  bool MusicOn() const {
    const auto& plays = Device().plays();
    return std::any_of(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "Sounds/Music" && p.loop; }) &&
           Device().activeVoiceCount() > 0;
  }
  // Walks the hero into the nearest piece of the first world until one more is in the bag.
  void CollectOne() {
    HeroInfo& hero = *WorldManager::Instance().ClientCharacter();
    const int before = hero.BagRubbishCount();
    LevelComponent* level = game.scene().FindComponent<LevelComponent>();
    auto* human = game.scene().FindComponent<HumanComponent>();
    // The cap turns a hero who never reaches a piece into a failed assertion below instead of an
    // endless loop.
    for (int f = 0; f < 600 && hero.BagRubbishCount() == before; ++f) {
      // The nearest piece is chosen afresh each frame, since both the hero and the list can
      // change.
      RubbishComponent* best = nullptr;
      float d = 1e9f;
      for (RubbishComponent* p : level->rubbishComponentList) {
        float e = glm::distance(p->node()->position(), human->node()->position());
        if (e < d) best = p, d = e;
      }
      glm::vec3 to = best->node()->position() - human->node()->position();
      // World x and z become the stick's two axes, normalized so that the distance to the piece
      // doesn't scale the push.
      EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::normalize(glm::vec2(to.x, to.z)));
      game.Frame();
    }
    // Centres the stick so the hero doesn't walk on into further pieces.
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
    ASSERT_GT(hero.BagRubbishCount(), before);
  }

  HeadlessGame game{"Scenes/Town", 3};
};

TEST_F(GameSoundTest, TheMusicLoopsUnderItsOwnSwitchAndStopsInAPause) {
  EXPECT_TRUE(MusicOn());
  SystemManager::Instance().SetMusic(false);
  game.Frame();
  EXPECT_EQ(Device().activeVoiceCount(), 0u);
  SystemManager::Instance().SetMusic(true);
  game.Frame();
  EXPECT_TRUE(MusicOn());

  game.scene().BroadcastApplicationPause(true);
  game.Frames(2);
  EXPECT_EQ(Device().activeVoiceCount(), 0u);
  game.scene().BroadcastApplicationPause(false);
  game.Frame();
  EXPECT_TRUE(MusicOn());
}

TEST_F(GameSoundTest, PickingUpSoundsOnlyWhileTheSoundSwitchIsOn) {
  SystemManager::Instance().SetSound(false);
  CollectOne();
  EXPECT_EQ(Device().PlayCount("Sounds/Pop"), 0);
  SystemManager::Instance().SetSound(true);
  CollectOne();
  // Nothing was cleared since the muted pickup, so exactly 1 also shows that its sound wasn't kept
  // back and played later.
  EXPECT_EQ(Device().PlayCount("Sounds/Pop"), 1);
  // The music is not a sound of play: it went on all along.
  EXPECT_TRUE(MusicOn());
}

TEST_F(GameSoundTest, SoundsOfTheTownFadeWithDistanceFromTheCamera) {
  const glm::vec3 eye = engine::Camera::main()->node()->position();
  EXPECT_FLOAT_EQ(GameSound::VolumeAt(eye + glm::vec3(0, 0, 10)), 1.0f);
  // Halfway between the two distances the volume should be half.
  const float mid = GameSound::VolumeAt(eye + glm::vec3(0, 0, 0.5f * (GameSound::kFullDistance + GameSound::kSilentDistance)));
  EXPECT_NEAR(mid, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(GameSound::VolumeAt(eye + glm::vec3(GameSound::kSilentDistance + 1, 0, 0)), 0.0f);
  Device().ClearPlays();
  GameSound::PlayAt("Coin", eye + glm::vec3(100, 0, 0));
  // Beyond earshot the clip isn't started at all, rather than played at volume zero.
  EXPECT_EQ(Device().PlayCount("Sounds/Coin"), 0);
}

// Only two of the sounds were ever heard in a test: each event of play sounds its own clip, once.
TEST_F(GameSoundTest, EachEventOfPlaySoundsItsClip) {
  WorldManager& worlds = WorldManager::Instance();
  WorldInfo& world1 = *worlds.GetWorldInfoByID(1);
  struct Case {
    const char* what;
    const char* clip;
    std::function<void()> happen;
  };
  // The cases share one running game, in order: the worker is hired from the house opened two
  // cases earlier.
  const Case cases[] = {
      {"the hero levels up", "Sounds/LevelUp", [&] { worlds.ClientCharacter()->LevelUp(); }},
      {"a house opens", "Sounds/Unlock", [&] { world1.GetEmployHouse().StartUnlock(); }},
      {"a world opens", "Sounds/Unlock", [&] { worlds.GetWorldInfoByID(2)->StartUnlock(); }},
      {"a worker is hired", "Sounds/Hire",
       [&] { world1.GetEmployHouse().HireCharacterInfos().front()->UnlockWork(true); }},
      {"the hero takes a tool", "Sounds/Tool", [&] { worlds.ClientCharacter()->ChangeItem(1); }},
      {"a panel opens", "Sounds/Whoosh", [&] { IFormService::Current()->ShowForm("UIShop", {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two cases share the Unlock clip; without clearing, the second would count 2.
    Device().ClearPlays();
    c.happen();
    game.Frames(2);
    EXPECT_EQ(Device().PlayCount(c.clip), 1);
  }
}

}  // namespace
