#pragma once
// The gameplay's answer to the model's scene hand-off: the hero's bodies come from
// WorkerPrefabConfig, the workers' from ItemPrefabConfig, trash cans from TrashConfig, the scene
// root from GameGeneral.Scene. It holds
// nothing of its own; every call reads the loaded tables, so one instance serves every run.
#include "model/scene/IModelScene.h"

namespace K537_Game {

class ModelScene : public IModelScene {
 public:
  // The one instance the boot registers.
  static ModelScene& Instance();

  ISceneRootView* FindSceneRoot() override;
  IHeroView* FindHero() override;
  engine::Node* CreateSceneRoot() override;
  engine::Node* TakeHero(int itemID) override;
  void ReturnHero(engine::Node* hero) override;
  std::optional<float> HeroToolTime(int itemID) override;
  // A worker body of that number carrying that tool, at the scene's top level; nullptr (with the
  // table's error line) without a pool for the pair.
  engine::Node* TakeWorker(int itemID, int workerID) override;
  engine::Node* TakeTrashCan(int worldID, int level, engine::Node* parent) override;
  void ReturnTrashCan(engine::Node* trashCan) override;
};

}  // namespace K537_Game
