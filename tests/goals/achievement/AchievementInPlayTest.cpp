// The achievements of a booted game counting what happens in the town, world by world, and the
// badge on the HUD's Goals button following what is ready to collect.
#include <gtest/gtest.h>

#include <filesystem>

#include "goals/achievement/AchievementManager.h"
#include "goals/redpoint/RedPointConst.h"
#include "goals/redpoint/RedPointManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "support/headless_game.h"
#include "ui/achievement/UIAchievementEntry.h"

using Achievement::AchievementInfo;
using Achievement::AchievementManager;
using Achievement::AchievementType;
using K537_Game::WorldManager;

namespace {

// Each test gets its own freshly booted game. The managers are reached through Instance(), so
// SetUp finishes the boot before a test asks them for worlds or achievements.
class AchievementInPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.Frames(12);
  }
  // The progress of the world's first achievement of that kind.
  static int Progress(int world, AchievementType type) {
    for (const auto& info : AchievementManager::Instance().GetAchievementMgr(world)->AchievementIDList())
      if (info->Type() == type) return info->CurrentValue();
    // A world without that type gives -1, which cannot be taken for an achievement standing at 0.
    return -1;
  }
  // Reads the count from the red-point tree, not from the button, so a wrong count can be told
  // from a button that fails to show it.
  static int Badge() { return RedPoint::RedPointManager::Instance().Tree().GetPointNum(RedPoint::RedPointConst::achievement); }
  UIAchievementEntry* Entry() const {
    auto entries = game.scene().FindComponents<UIAchievementEntry>(true);
    return entries.empty() ? nullptr : entries.front();
  }

  HeadlessGame game;
};

TEST_F(AchievementInPlay, TheTownsEventsCountForTheOpenWorlds) {
  WorldManager& town = WorldManager::Instance();
  PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
  wallet.AddGold(40.5);
  wallet.AddGold(20.75);
  wallet.AddGold(-30);  // spending is no income
  wallet.AddGold(0);
  // Only the two positive amounts count as income. They sum to 61.25, read as 61; cutting each
  // payment to whole coins first would give 40 + 20 = 60.
  EXPECT_EQ(Progress(1, AchievementType::ProduceTimes), 2);
  EXPECT_EQ(Progress(1, AchievementType::EarnGold), 61) << "whole coins; the quarter waits for more";
  EXPECT_EQ(Progress(2, AchievementType::EarnGold), 0) << "world 2 is still closed";

  for (int i = 0; i < 3; ++i) town.ClientCharacter()->GetRubbish(1);
  town.GetWorldInfoByID(1)->GetEmployHouse().StartUnlock();
  town.GetWorldInfoByID(1)->GetEmployHouse().GetHireCharacterInfoByID(0)->UnlockWork(true);
  game.Frame();
  EXPECT_EQ(Progress(1, AchievementType::CollectRubbish), 3);
  EXPECT_EQ(Progress(1, AchievementType::UnlockHouse), 1);
  EXPECT_EQ(Progress(1, AchievementType::HireWorker), 1);

  // The second world counts from when it opens, its own houses only.
  town.GetWorldInfoByID(2)->StartUnlock();
  wallet.AddGold(10);
  game.Frame();
  // World 2 starts from zero when it opens, without the earlier 61.25. The same 10 also goes to
  // world 1, 61.25 + 10 = 71.25, so income counts in full for both open worlds instead of being
  // split.
  EXPECT_EQ(Progress(2, AchievementType::EarnGold), 10);
  EXPECT_EQ(Progress(2, AchievementType::UnlockHouse), 0);
  EXPECT_EQ(Progress(1, AchievementType::EarnGold), 71);
  // Both open worlds show their whole list; the doubling relies on the two lists being equally
  // long.
  EXPECT_EQ(AchievementManager::Instance().ShownAchievements().size(),
            2 * AchievementManager::Instance().GetAchievementMgr(1)->AchievementIDList().size());
}

TEST_F(AchievementInPlay, TheGoalsBadgeShowsWhatIsReadyAndClearsWhenCollected) {
  UIAchievementEntry* entry = Entry();
  ASSERT_NE(entry, nullptr) << "the HUD carries the Goals button";
  ASSERT_NE(entry->badge, nullptr);
  EXPECT_FALSE(entry->badge->activeSelf()) << "nothing ready on a fresh game";

  WorldManager::Instance().GetWorldInfoByID(1)->GetEmployHouse().StartUnlock();
  WorldManager::Instance().GetWorldInfoByID(1)->GetEmployHouse().GetHireCharacterInfoByID(0)->UnlockWork(true);
  game.Frame();
  const int ready = AchievementManager::Instance().GetCanGetRewardCount();
  EXPECT_EQ(ready, 2) << "the first house and the first worker";
  EXPECT_EQ(Badge(), ready);
  // The open house also completes the first milestone task: the root counts both.
  RedPoint::RedPointSystem& tree = RedPoint::RedPointManager::Instance().Tree();
  EXPECT_EQ(tree.GetPointNum(RedPoint::RedPointConst::task), 1);
  EXPECT_EQ(tree.GetPointNum(RedPoint::RedPointConst::main), ready + 1);
  EXPECT_TRUE(entry->badge->activeSelf());
  // The button shows the achievement node's 2, not the root's 3, which also holds the milestone
  // task.
  EXPECT_EQ(entry->lb_badge->text(), "2");

  // Taken before any reward is collected, since collecting raises the price being compared.
  const double plainWorld1 = WorldManager::Instance().GetWorldInfoByID(1)->GetTrashCanHouse().GetConvertGold();
  const double plainWorld2 = WorldManager::Instance().GetWorldInfoByID(2)->GetTrashCanHouse().GetConvertGold();
  for (AchievementInfo* info : AchievementManager::Instance().ShownAchievements())
    if (info->CheckCanReward()) {
      EXPECT_TRUE(info->GetReward());
    }
  // No frame runs after collecting, so the tree and the badge object must both follow the reward
  // at once.
  EXPECT_EQ(Badge(), 0);
  EXPECT_FALSE(entry->badge->activeSelf());
  EXPECT_FLOAT_EQ(AchievementManager::Instance().GetAchievementRatio(), 1.1f);
  // "income +10%" is paid: every piece sold in that world is worth a tenth more, elsewhere nothing changes.
  EXPECT_NEAR(WorldManager::Instance().GetWorldInfoByID(1)->GetTrashCanHouse().GetConvertGold(), plainWorld1 * 1.1, 1e-5);
  // World 2 gets no 1e-5 tolerance as world 1 does: even a tiny part of the bonus leaking over
  // would fail.
  EXPECT_DOUBLE_EQ(WorldManager::Instance().GetWorldInfoByID(2)->GetTrashCanHouse().GetConvertGold(), plainWorld2);
}

// The two games live in separate scopes, so the first is destroyed before the second opens the
// same save, as in a real restart.
TEST(AchievementRestart, ProgressSurvivesARestartOnTheSameSave) {
  std::string save;
  {
    HeadlessGame game;
    save = game.options.savePath + ".kept";
    game.options.savePath = save;
    game.Start();
    game.Frames(12);
    PlayerInfo::PlayerManager::Instance().GoldInterface().AddGold(75);
    game.Frames(2);
  }
  {
    HeadlessGame game;
    game.options.savePath = save;
    game.Start();
    game.Frames(12);
    for (const auto& info : AchievementManager::Instance().GetAchievementMgr(1)->AchievementIDList())
      if (info->Type() == AchievementType::EarnGold) {
        // Still 75: the progress is neither lost nor raised a second time by loading the saved
        // gold.
        EXPECT_EQ(info->CurrentValue(), 75);
      }
  }
  // SQLite may leave -wal and -shm files beside the database; remove() just returns false for one
  // that does not exist.
  for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(save + ext);
}

}  // namespace
