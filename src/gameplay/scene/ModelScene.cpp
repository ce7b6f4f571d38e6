/*
 * Hands out the scene's root, hero, workers and trash cans as plain nodes or view interfaces, so
 * callers need not know the component types behind them. Lookups search the current scene, while
 * pieces are taken from and returned to configuration tables fetched again on each call. No method
 * here keeps a result for the next one. Without a scene, table or piece, the caller gets nullptr
 * or an empty optional.
 */
#include "gameplay/scene/ModelScene.h"

#include "model/scene/IHeroView.h"
#include "model/scene/ISceneRootView.h"

#include "core/LogClass.h"
#include "core/config/ConfigManager.h"
#include "gameplay/config/GameGeneral.h"
#include "gameplay/hero/WorkerPrefabConfig.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "gameplay/trashcan/TrashConfig.h"
#include "gameplay/worker/HireWorkComponent.h"
#include "gameplay/worker/ItemPrefabConfig.h"
#include "platform/scene.h"

namespace K537_Game {

namespace {
constexpr const char* kClassName = "K537_Game.ModelScene";
}

// Built on the first call; every later call returns the same object.
ModelScene& ModelScene::Instance() {
  static ModelScene scene;
  return scene;
}

ISceneRootView* ModelScene::FindSceneRoot() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindComponent<ISceneRootView>(false) : nullptr;
}

IHeroView* ModelScene::FindHero() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindComponent<IHeroView>(false) : nullptr;
}

// Each call instantiates another root from the template, without looking for one that already
// stands.
engine::Node* ModelScene::CreateSceneRoot() {
  const GameGeneral* general = ConfigManager::GetConfig<GameGeneral>();
  const engine::Node* templ = general ? general->Scene.Get() : nullptr;
  engine::Scene* scene = engine::Scene::Current();
  if (!templ || !scene) {
    LogClass::ErrLog("CreateSceneRoot: no scene template in GameGeneral, or no scene to put it in", kClassName);
    return nullptr;
  }
  return scene->Instantiate(*templ);
}

// The node goes back through ReturnHero, which hands it to the same table.
engine::Node* ModelScene::TakeHero(int itemID) {
  auto* table = ConfigManager::GetConfig<WorkerPrefabConfig>();
  HumanComponent* hero = table ? table->GetNode(nullptr, {itemID}) : nullptr;
  return hero ? hero->node() : nullptr;
}

void ModelScene::ReturnHero(engine::Node* hero) {
  if (auto* table = ConfigManager::GetConfig<WorkerPrefabConfig>()) table->RecycleNode(hero);
}

// Empty means no row for the item, which keeps that case apart from a Time of 0.
std::optional<float> ModelScene::HeroToolTime(int itemID) {
  auto* table = ConfigManager::GetConfig<WorkerPrefabConfig>();
  const WorkerPrefabConfigInfo* row = table ? table->GetConfigInfoByKey({itemID}) : nullptr;
  if (!row) return std::nullopt;
  return static_cast<float>(row->Time);
}

engine::Node* ModelScene::TakeWorker(int itemID, int workerID) {
  auto* table = ConfigManager::GetConfig<ItemPrefabConfig>();
  HireWorkComponent* worker = table ? table->GetNode(itemID, workerID, nullptr) : nullptr;
  return worker ? worker->node() : nullptr;
}

engine::Node* ModelScene::TakeTrashCan(int worldID, int level, engine::Node* parent) {
  auto* table = ConfigManager::GetConfig<TrashConfig>();
  TrashCanComponent* can = table ? table->GetNode(worldID, level, parent) : nullptr;
  return can ? can->node() : nullptr;
}

// The table takes the component, not the node, so it is looked up first; a null node, or one
// without a TrashCanComponent, is left as it is.
void ModelScene::ReturnTrashCan(engine::Node* trashCan) {
  auto* table = ConfigManager::GetConfig<TrashConfig>();
  auto* can = trashCan ? trashCan->GetComponent<TrashCanComponent>() : nullptr;
  if (table && can) table->RecycleNode(can);
}

}  // namespace K537_Game
