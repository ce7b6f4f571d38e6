// Which manager each boot step calls, in the order the boot requires. The model singletons read their
// saved values in their constructors, and the managers that receive the world manager rely on its
// worlds existing, so the order of these lists is part of the game's behaviour.
#include "boot/BootSteps.h"
#include "boot/GameManager.h"
#include "core/config/ConfigManager.h"
#include "core/save/LocalSave.h"
#include "core/timer/TimerManager.h"

namespace K537_Game {

BootSteps MakeBootSteps() {
  BootSteps steps;
  steps.loadConfig = [] { ConfigManager::Instance().LoadConfig(); };
  steps.everyFrame = {
      {"TimerManager.OnUpdate", [] { TimerManager::Instance().OnUpdate(); }},
      {"LocalSave.OnUpdate", [] { LocalSave::Instance().OnUpdate(); }},
  };
  steps.loadAsset = {
      {"RefreshNavMeshSurface", [] {
         if (GameManager* gm = GameManager::Instance()) gm->RefreshNavMeshSurface();
       }},
  };
  return steps;
}

}  // namespace K537_Game
