// A town loaded from a save has its rubbish pools made for all it can have out at once: its open
// worlds' ground, which all comes out in the first frame of play, and what each carrier holds and
// throws into the can. Play that opens nothing new then clones no piece, and a world still to open
// has its ground waiting in the pools before the player opens it.
#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "gameplay/worker/HireWorkComponent.h"
#include "model/world/WorldManager.h"
#include "support/headless_game.h"
#include "support/rubbish_pools.h"
#include "../../../bench/support/town_at_work.h"

using namespace K537_Game;

namespace {

TEST(PoolsMadeAtLoad, AReturningPlayersOpenTownClonesNoPieceInPlay) {
  HeadlessGame first;
  first.Start();
  first.Frames(12);
  bench::OpenEveryWorldAndHire(12);
  first.Frames(60);
  const std::string save = first.savePath();
  first.Stop();

  HeadlessGame again;
  again.options.savePath = save;
  again.Start();
  again.Frames(12);  // the loading wait, the boot, the first frames in play
  ASSERT_EQ(again.scene().FindComponents<HireWorkComponent>().size(), 12u);
  const std::size_t made = RubbishClones();
  again.Frames(60 * 180);  // three minutes of twelve workers cleaning three worlds
  for (const LevelComponent* level : again.scene().FindComponents<LevelComponent>())
    EXPECT_EQ(level->rubbishComponentList.size(), std::size_t(LevelComponent::RUBBISHCOUNT)) << "world " << level->WorldID;
  EXPECT_EQ(RubbishClones(), made);
}

// A world's opening put a hundred pieces on its ground in one frame, each cloned then: the slowest
// frame of a played half hour.
TEST(PoolsMadeAtLoad, AWorldOpensOnPiecesAlreadyMade) {
  HeadlessGame game;
  game.Start();
  game.Frames(12);
  game.Frames(60 * 5);  // the first seconds of play: the closed worlds' pieces are made meanwhile
  const std::size_t made = RubbishClones();
  WorldManager::Instance().GetWorldInfoByID(2)->StartUnlock();
  game.Frames(2);
  const LevelComponent* opened = nullptr;
  for (const LevelComponent* level : game.scene().FindComponents<LevelComponent>())
    if (level->WorldID == 2) opened = level;
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->rubbishComponentList.size(), std::size_t(LevelComponent::RUBBISHCOUNT));
  EXPECT_LE(RubbishClones() - made, 10u) << "the new ground was cloned as the world opened";
}

}  // namespace
