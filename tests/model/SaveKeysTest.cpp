#include <gtest/gtest.h>

#include <string>

#include "ModelFixture.h"
#include "model/research/ResearchManager.h"

namespace {

// Saved games are read back by these exact keys and encodings: a key that drifts loses the player's
// progress without any error. One run touches every persistent field of the model once.
class SaveKeysTest : public ModelFixture {};

TEST_F(SaveKeysTest, EveryModelValueReachesTheFileUnderItsKey) {
  ToolTimes times;
  times.seconds = {{2, 600}};
  K537_Game::IModelScene::Register(&times);
  const std::int64_t now = engine::Clock::NowTicks();

  SetGold(100000);
  Wallet().AddDiamond(4);
  World(2).StartUnlock();
  World(3).CostGold(7);
  auto& world2 = World(2);
  world2.GetEmployHouse().CostGold(5);
  world2.GetItemHouse().StartUnlock();
  world2.GetTrashCanHouse().LevelUp(true);
  world2.GetItemHouse().AddBuffTime(3, 60);
  auto* worker = world2.GetEmployHouse().GetHireCharacterInfoByID(1);
  worker->UnlockWork(true);
  worker->LevelUp(true);
  Hero().GetRubbish(1);
  Hero().ChangeItem(2);
  Buffs().AddBuffTime(Buff::BuffType::Capacity, 30);
  Research::ResearchManager::Instance().Init();
  for (const auto& info : Research::ResearchManager::Instance().ResearchList())
    if (info->Type() == Research::UpgradeType::FreeGold) info->LevelUp(true);
  for (int i = 0; i < 49; ++i) Hero().GetRubbish(1);  // the 50th piece: level 2, experience back to 0
  EndFrame();

  const std::pair<const char*, std::string> expected[] = {
      {"Player_Gold_World_0", "99988"},  // less the two pad steps; everything else was paid by ads
      {"Player_Diamond_World_0", "4"},
      {"K537_Game_WorldInfo_2_isUnlockData", "1"},
      {"K537_Game_WorldInfo_3_unlockReadyCostGold", "7"},
      {"house_EmployHouse_2_unlockReadyCostGold", "5"},
      {"house_ItemHouse_2_isUnlock", "1"},
      {"TrashCanHouse_2_level", "2"},
      {"ItemHouse_endTimeData_2_3", std::to_string(now + 60 * kSecond)},
      {"HireCharacterInfo_2_1_unlock", "1"},
      {"HireCharacterInfo_2_1_level", "2"},
      {"ClientCharacterInfo_level", "2"},
      {"ClientCharacterInfo_expData", "0"},
      {"ClientCharacterInfo_usingItemData", "2"},
      {"ClientCharacterInfo_itemEndTimeData", std::to_string(now + 600 * kSecond)},
      {"buff_Capacity", std::to_string(now + 30 * kSecond)},
      {"ResearchInfo_FreeGold", "1"},
  };
  auto rows = file.Rows();
  for (const auto& [key, value] : expected) {
    SCOPED_TRACE(key);
    ASSERT_EQ(rows.count(key), 1u);
    EXPECT_EQ(rows[key].value, value);
  }
}

}  // namespace
