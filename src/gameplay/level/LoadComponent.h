#pragma once
// The scene root every level lives under, bound to the world manager; holds where the hero starts.
#include "core/component/DataMonBehaviour.h"
#include "model/scene/ISceneRootView.h"

namespace K537_Game {

class LoadComponent : public DataMonBehaviour<WorldManager*>, public ISceneRootView {
  TIDY_COMPONENT("LoadComponent")
  TIDY_TYPE_NAME("K537_Game.LoadComponent")

 public:
  // --- designer fields ---
  engine::Node* characterBirth = nullptr;

  engine::Node* CharacterBirth() const override { return characterBirth; }

  void LoadData(WorldManager* manager) override { DataMonBehaviour::LoadData(manager); }
  void InitData(const std::vector<std::any>& args) override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace K537_Game
