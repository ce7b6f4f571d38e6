#pragma once
// The trash cans by world and trash-can level, each row with a pool of its can.
//
//   TrashCanComponent* can = ConfigManager::GetConfig<TrashConfig>()->GetNode(2, 1, levelNode);
//   ...
//   table->RecycleNode(can);   // back to the pool of its own world and level
#include <map>

#include "core/config/BaseConfigurationTable.h"
#include "core/pool/BasePoolComponent.h"
#include "gameplay/trashcan/TrashConfigInfo.h"
#include "platform/scene.h"

namespace K537_Game {

class TrashCanComponent;

class TrashConfig : public BaseConfigurationTable<TrashConfigInfo> {
  TIDY_TYPE_NAME("K537_Game.TrashConfig")

 public:
  // World -> level -> pool. A later row for the same world and level replaces the earlier pool.
  std::map<int, std::map<int, engine::Weak<BasePoolComponent>>> poolDict;

  // Once at boot, before the scene model is loaded.
  void InitPool();
  // A can of that world and level under `parent`, knowing where it came from; nullptr (with the
  // error line "not find ID:{world}  Pool") without a pool.
  TrashCanComponent* GetNode(int worldID, int level, engine::Node* parent);
  void RecycleNode(int worldID, int level, engine::Node* node);
  // Into the pool the can was taken from, whatever level its house has now.
  void RecycleNode(TrashCanComponent* can);
  void RecycleAllNode();

 private:
  BasePoolComponent* FindPool(int worldID, int level) const;
};

}  // namespace K537_Game
