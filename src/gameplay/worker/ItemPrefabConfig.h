#pragma once
// The worker bodies by tool and worker number, each row with a pool of its worker.
//
//   HireWorkComponent* worker = ConfigManager::GetConfig<ItemPrefabConfig>()->GetNode(itemID, id, nullptr);
//   ...
//   table->RecycleNode(worker);   // back to the pool of the tool and number it was taken for
//
// Every worker number needs a row for every tool it can carry, tool 0 included.
#include <map>

#include "core/config/BaseConfigurationTable.h"
#include "core/pool/BasePoolComponent.h"
#include "gameplay/worker/ItemPrefabConfigInfo.h"
#include "platform/scene.h"

namespace K537_Game {

class HireWorkComponent;

class ItemPrefabConfig : public BaseConfigurationTable<ItemPrefabConfigInfo> {
  TIDY_TYPE_NAME("K537_Game.ItemPrefabConfig")

 public:
  // Tool -> worker number -> pool. A later row for the same pair replaces the earlier pool.
  std::map<int, std::map<int, engine::Weak<BasePoolComponent>>> poolDict;

  // Once at boot, before the scene model is loaded.
  void InitPool();
  // Whether a worker of that number can be made carrying that tool.
  bool HasPool(int itemID, int id) const { return FindPool(itemID, id) != nullptr; }
  // A worker under `parent` (the scene's top level for nullptr) that knows its tool and number;
  // nullptr (with the error line "not find ID:{tool}  Pool") without a pool.
  HireWorkComponent* GetNode(int itemID, int id, engine::Node* parent);
  void RecycleNode(int itemID, int id, engine::Node* node);
  // Into the pool the worker was taken from.
  void RecycleNode(HireWorkComponent* worker);
  void RecycleAllNode();

 private:
  BasePoolComponent* FindPool(int itemID, int id) const;
};

}  // namespace K537_Game
