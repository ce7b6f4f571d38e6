/*
 * Swaps the open forms when the scene type changes. Closing comes first, since CloseAllForm would
 * also take down the forms just opened; types without a case, such as Login, end with none open.
 */
#include "boot/SceneUIManager.h"

#include "core/IFormService.h"

namespace K537_Game {

void SceneUIManager::SwitchSceneType(SceneType type) {
  if (type == sceneType_) return;
  sceneType_ = type;
  IFormService* forms = IFormService::Current();
  if (!forms) {
    Log("no form manager in this build; scene type changed without forms");
    return;
  }
  forms->CloseAllForm();
  switch (type) {
    case SceneType::Battle:
      for (const char* form : {"UIEffect", "UIGoldEffect", "UIMain", "UIPlayer"}) forms->ShowForm(form, {});
      break;
    case SceneType::Loading:
      forms->ShowForm("UILoading", {});
      break;
    default:
      break;
  }
}

}  // namespace K537_Game
