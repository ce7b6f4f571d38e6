#pragma once
// The hero's bodies by tool, each row with a pool of its hero template.
//
//   HumanComponent* hero = ConfigManager::GetConfig<WorkerPrefabConfig>()->GetNode(nullptr, {itemID});
//   ...
//   table->RecycleNode(hero->node());   // back to the pool of the tool it was made for
#include "core/config/BasePoolConfigurationTable.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/hero/WorkerPrefabConfigInfo.h"

namespace K537_Game {

class WorkerPrefabConfig : public BasePoolConfigurationTable<WorkerPrefabConfigInfo, HumanComponent> {
  TIDY_TYPE_NAME("K537_Game.WorkerPrefabConfig")
};

}  // namespace K537_Game
