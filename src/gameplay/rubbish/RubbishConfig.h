#pragma once
// The kinds of rubbish, each row with a pool of its pieces.
//
//   RubbishConfig* table = ConfigManager::GetConfig<RubbishConfig>();
//   RubbishComponent* piece = table->GetRandomNode(patchNode);   // any kind, lying on the patch
//   ...
//   table->RecycleNode(piece);                                    // back to the pool of its kind
#include <map>
#include <vector>

#include "core/config/BaseConfigurationTable.h"
#include "core/pool/BasePoolComponent.h"
#include "gameplay/rubbish/RubbishConfigInfo.h"
#include "platform/scene.h"

namespace K537_Game {

class RubbishComponent;

class RubbishConfig : public BaseConfigurationTable<RubbishConfigInfo> {
  TIDY_TYPE_NAME("K537_Game.RubbishConfig")

 public:
  // ID -> pool. A later row of the same ID replaces the earlier pool and keeps the key's place.
  std::map<int, engine::Weak<BasePoolComponent>> poolDict;

  // Once at boot, before the scene model is loaded.
  void InitPool();
  // A piece of a kind drawn uniformly among the pooled IDs; nullptr without any pool.
  RubbishComponent* GetRandomNode(engine::Node* parent);
  // A piece of that kind under `parent`; nullptr (with the error line "not find ID:{ID}  Pool")
  // without a pool.
  RubbishComponent* GetNode(int ID, engine::Node* parent);
  void RecycleNode(int id, engine::Node* node);
  // Into the pool of the piece's own kind.
  void RecycleNode(RubbishComponent* piece);
  void RecycleAllNode();

  // The pooled IDs in the order they were first pooled.
  const std::vector<int>& PoolKeys() const { return poolKeys; }

 private:
  BasePoolComponent* FindPool(int id) const;

  std::vector<int> poolKeys;
  bool reportedNoPool = false;
};

}  // namespace K537_Game
