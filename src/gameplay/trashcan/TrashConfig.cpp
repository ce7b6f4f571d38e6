/*
 * Builds one pool per usable table row and hands cans out by world and level. InitPool has to run
 * first, as lookups only find pools it has stored. Each can is stamped with its world and level on
 * the way out, which is how it later finds its way back without the caller naming them.
 */
#include "gameplay/trashcan/TrashConfig.h"

#include "core/LogClass.h"
#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"
#include "gameplay/trashcan/TrashCanComponent.h"

namespace K537_Game {

void TrashConfig::InitPool() {
  for (const TrashConfigInfo& row : tableList) {
    const engine::Node* templ = row.Template.Get();
    if (!templ) {
      LogClass::ErrLog(TextFormat::Format("row {0}: template \"{1}\" cannot be loaded; world {2} level {3} has no can",
                                          row.ID, row.Template.path, row.WorldID, row.Level),
                       kFullTypeName);
      // One bad row costs only its own can, and the remaining rows still get their pools.
      continue;
    }
    // Only a weak handle is kept, so a pool can disappear while its entry stays in the map.
    poolDict[row.WorldID][row.Level] = engine::Weak<BasePoolComponent>(BasePoolComponent::Init(templ, nullptr, nullptr));
  }
}

// Searches with find because operator[] would add empty entries. The result is null both for an
// unknown pair and for a pool that is gone.
BasePoolComponent* TrashConfig::FindPool(int worldID, int level) const {
  auto world = poolDict.find(worldID);
  if (world == poolDict.end()) return nullptr;
  auto pool = world->second.find(level);
  return pool == world->second.end() ? nullptr : pool->second.Get();
}

TrashCanComponent* TrashConfig::GetNode(int worldID, int level, engine::Node* parent) {
  BasePoolComponent* pool = FindPool(worldID, level);
  if (!pool) {
    LogClass::ErrLog(TextFormat::Format("not find ID:{0}  Pool", worldID), kFullTypeName);
    return nullptr;
  }
  engine::Node* node = pool->GetNode(parent);
  if (!node) return nullptr;
  auto* can = node->GetComponent<TrashCanComponent>();
  if (!can) {
    // Nothing could pay for the pieces released into it: it goes straight back.
    LogClass::ErrLog(TextFormat::Format("the can of world {0} level {1} has no TrashCanComponent", worldID, level),
                     kFullTypeName);
    pool->RecycleNode(node);
    return nullptr;
  }
  // Must happen before the can is handed out, since recycling by component reads these two
  // numbers.
  can->SetOrigin(worldID, level);
  return can;
}

void TrashConfig::RecycleNode(int worldID, int level, engine::Node* node) {
  if (!node) return;
  if (BasePoolComponent* pool = FindPool(worldID, level)) pool->RecycleNode(node);
}

void TrashConfig::RecycleNode(TrashCanComponent* can) {
  if (can) RecycleNode(can->WorldID(), can->Level(), can->node());
}

void TrashConfig::RecycleAllNode() {
  for (auto& [world, levels] : poolDict)
    for (auto& [level, pool] : levels)
      if (BasePoolComponent* p = pool.Get()) p->RecycleAllNode();
}

TIDY_REGISTER_CONFIG(TrashConfig)

}  // namespace K537_Game
