/*
 * Builds one pool of worker bodies per table row and hands workers out of those pools. Pools are
 * filed by tool first and worker number second, and the lookups find nothing until InitPool has
 * run. A worker taken here is stamped with its pair, and recycling by worker alone reads that
 * stamp to find the pool again.
 */
#include "gameplay/worker/ItemPrefabConfig.h"

#include "core/LogClass.h"
#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"
#include "gameplay/worker/HireWorkComponent.h"

namespace K537_Game {

void ItemPrefabConfig::InitPool() {
  for (const ItemPrefabConfigInfo& row : tableList) {
    const engine::Node* templ = row.Template.Get();
    if (!templ) {
      LogClass::ErrLog(TextFormat::Format("template \"{0}\" cannot be loaded; worker {1} has no body for tool {2}",
                                          row.Template.path, row.ID, row.ItemID),
                       kFullTypeName);
      continue;
    }
    // Rows for worker 2 with tools 0 and 5 fill poolDict[0][2] and poolDict[5][2], two separate
    // pools.
    poolDict[row.ItemID][row.ID] = engine::Weak<BasePoolComponent>(BasePoolComponent::Init(templ, nullptr, nullptr));
  }
}

// Searches with find, because indexing would add an empty entry for each unknown pair. Callers
// must expect nullptr.
BasePoolComponent* ItemPrefabConfig::FindPool(int itemID, int id) const {
  auto tool = poolDict.find(itemID);
  if (tool == poolDict.end()) return nullptr;
  auto pool = tool->second.find(id);
  return pool == tool->second.end() ? nullptr : pool->second.Get();
}

HireWorkComponent* ItemPrefabConfig::GetNode(int itemID, int id, engine::Node* parent) {
  BasePoolComponent* pool = FindPool(itemID, id);
  if (!pool) {
    LogClass::ErrLog(TextFormat::Format("not find ID:{0}  Pool", itemID), kFullTypeName);
    return nullptr;
  }
  engine::Node* node = pool->GetNode(parent);
  if (!node) return nullptr;
  auto* worker = node->GetComponent<HireWorkComponent>();
  if (!worker) {
    // A body that cannot work or be told what it is goes straight back.
    LogClass::ErrLog(TextFormat::Format("the body of worker {0} for tool {1} has no HireWorkComponent", id, itemID),
                     kFullTypeName);
    pool->RecycleNode(node);
    return nullptr;
  }
  // The stamp must be set before the worker leaves, since RecycleNode(worker) has nothing else to
  // pick the pool by.
  worker->SetOrigin(itemID, id);
  return worker;
}

// Without a pool for the pair the node stays as it is.
void ItemPrefabConfig::RecycleNode(int itemID, int id, engine::Node* node) {
  if (!node) return;
  if (BasePoolComponent* pool = FindPool(itemID, id)) pool->RecycleNode(node);
}

void ItemPrefabConfig::RecycleNode(HireWorkComponent* worker) {
  if (worker) RecycleNode(worker->ItemID(), worker->ID(), worker->node());
}

void ItemPrefabConfig::RecycleAllNode() {
  for (auto& [tool, workers] : poolDict)
    for (auto& [id, pool] : workers)
      if (BasePoolComponent* p = pool.Get()) p->RecycleAllNode();
}

TIDY_REGISTER_CONFIG(ItemPrefabConfig)

}  // namespace K537_Game
