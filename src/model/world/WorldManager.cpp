/*
 * Creates the three worlds and the hero, adds up what they earn and ties them to the scene. Init
 * has to run first: until then the world lookups give nullptr, the rate is 0 and LoadComponent has
 * no world or hero to bind. The worlds stay owned here, so callers receive plain pointers.
 */
#include "model/world/WorldManager.h"

#include "model/player/PlayerManager.h"
#include "model/scene/IModelScene.h"
#include "model/scene/ISceneRootView.h"
#include "model/scene/SceneLookup.h"

namespace K537_Game {

using FlyGold::FlyRewardType;

void WorldManager::Init() {
  Log("init");
  // A repeated Init keeps the existing worlds, so pointers already handed out stay valid.
  for (int worldID = 1; worldID <= kWorldCount; ++worldID)
    if (!dict.contains(worldID)) dict.emplace(worldID, std::make_unique<WorldInfo>(worldID));
  if (!clientCharacter) clientCharacter = std::make_unique<HeroInfo>();
}

WorldInfo* WorldManager::GetWorldInfoByID(int worldID) const {
  auto it = dict.find(worldID);
  return it == dict.end() ? nullptr : it->second.get();
}

// The map runs in ascending ID order, so the last match wins: with 1 and 3 open and 2 locked, the
// result is world 3.
WorldInfo* WorldManager::CurrentUnlockWorldInfo() const {
  WorldInfo* current = nullptr;
  for (const auto& [id, world] : dict)
    if (world->IsUnlock()) current = world.get();
  return current;
}

double WorldManager::ProduceSpeedSec() {
  double rate = clientCharacter ? clientCharacter->ProduceSpeedSec() : 0;
  for (const auto& [id, world] : dict)
    if (world->IsUnlock()) rate += world->ProduceSpeedSec();
  return rate;
}

// The node passed in is ignored; the root comes from the current scene.
void WorldManager::LoadComponent(engine::Node*) {
  IModelScene* scene = IModelScene::Current();
  ISceneRootView* root = scene ? scene->FindSceneRoot() : nullptr;
  if (!root) {
    engine::Node* created = scene ? scene->CreateSceneRoot() : nullptr;
    root = SceneLookup::FirstUnder<ISceneRootView>(created, true);
  }
  if (!root) {
    WarnLog("no scene root to bind the worlds to");
    return;
  }
  // The root receives this manager before the hero and worlds bind under its node.
  root->LoadData(this);
  engine::Node* rootNode = SceneLookup::NodeOf(root);
  if (clientCharacter) clientCharacter->LoadComponent(rootNode);
  for (const auto& [id, world] : dict) world->LoadComponent(rootNode);
}

float WorldManager::GetFlyBuffTime(FlyRewardType type) {
  switch (type) {
    case FlyRewardType::Coin:
    case FlyRewardType::Boost:
    case FlyRewardType::Speed:
    case FlyRewardType::AddCapacity:
      return 300;
    default:
      return 0;
  }
}

// Coin and AddCapacity have a buff time but no ratio, so they give 0 here.
float WorldManager::GetFlyRatio(FlyRewardType type) {
  switch (type) {
    case FlyRewardType::Boost:
      return 2;
    case FlyRewardType::Speed:
      return 0.5f;
    default:
      return 0;
  }
}

void WorldManager::AddGold() { PlayerInfo::PlayerManager::Instance().GoldInterface().AddGold(1000, GoldChangeType::Debug); }

}  // namespace K537_Game
