#pragma once
// Maps a scene type to the forms that must be open, closing every other form.
#include "boot/GameState.h"
#include "core/Singleton.h"

namespace K537_Game {

class SceneUIManager : public Singleton<SceneUIManager> {
  TIDY_TYPE_NAME("K537_Game.SceneUIManager")

 public:
  SceneType sceneType() const { return sceneType_; }
  // Nothing when the type is the current one; otherwise close all forms and open the type's forms.
  void SwitchSceneType(SceneType type);

 private:
  SceneType sceneType_ = SceneType::None;
};

}  // namespace K537_Game
