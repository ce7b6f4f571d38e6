// A configured capacity of 2147483647 overflowed the hero's bag; a negative price paid the player.
#include <gtest/gtest.h>

#include "ConfigFolder.h"
#include "core/config/ConfigManager.h"
#include "extras/store/StoreConfig.h"
#include "model/character/ItemConfig.h"
#include "support/log_capture.h"

namespace {

using engine::log::Level;

TEST(ConfigRangeTest, ConfiguredNumbersAreHeldToTheirRangeWithOneLineEach) {
  ConfigFolder folder;
  // ItemID 1 sits at index 1 of the list, so "row 1" in the log is the row that Item(1) returns.
  // AddTime 600 has to come through unchanged beside the corrected numbers.
  folder.Write("Config/ItemConfig.json", R"({"class": "K537_Game.ItemConfig", "tableList": [
      {"ItemID": 0, "Capacity": 5},
      {"ItemID": 1, "Capacity": 2147483647, "MoveSpeedRatio": -1, "GoldPrize": -200, "AddTime": 600}]})");
  folder.Write("Config/StoreConfig.json", R"({"class": "Store.StoreConfig", "tableList": [
      {"ID": 1, "Prize": -50, "PrizeType": "Diamond", "Value": 7200, "StoreType": "TimeSpeedUp"}]})");
  LogCapture logs;
  ConfigManager::Instance().LoadConfig();
  const auto& tool = K537_Game::ItemConfig::Item(1);
  // A number out of range is moved to the nearer limit and its row is kept: 2147483647 becomes
  // 10000, while -1 and -200 become 0.
  EXPECT_EQ(tool.Capacity, K537_Game::ItemConfig::kMaxCapacity);
  EXPECT_EQ(tool.MoveSpeedRatio, 0);
  EXPECT_EQ(tool.GoldPrize, 0);
  EXPECT_EQ(tool.AddTime, 600);
  EXPECT_TRUE(logs.Contains(Level::Error, "K537_Game.ItemConfig:row 1: Capacity 2147483647 is out of range (0 to 10000); using 10000"));
  EXPECT_TRUE(logs.Contains(Level::Error, "row 1: GoldPrize -200 is out of range"));
  // The store row is treated the same way: Prize -50 reads as 0, and the row stays in tableList at
  // index 0.
  EXPECT_EQ(ConfigManager::GetConfig<Store::StoreConfig>()->tableList[0].Prize, 0);
  EXPECT_TRUE(logs.Contains(Level::Error, "Store.StoreConfig:row 0: Prize -50 is out of range"));
  EXPECT_TRUE(logs.Contains(Level::Error, "row 1: MoveSpeedRatio -1 is out of range (0 to 10); using 0"));
}

}  // namespace
