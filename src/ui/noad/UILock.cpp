/*
 * Turns the light from Awake onwards and asks for an interstitial on closing.
 */
#include "ui/noad/UILock.h"

#include "core/ads/AdManager.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"

TIDY_REGISTER_COMPONENT(UILock)
TIDY_REGISTER_FORM(UILock)

void UILock::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("imgLight", imgLight);
}

void UILock::Awake() {
  BaseUI::Awake();
  if (!imgLight) {
    ErrLog("imgLight is not set; the light stands still");
    return;
  }
  // Linear easing keeps the speed even, so the endless loop shows no pause where one turn meets
  // the next.
  spin = engine::Tweens::LocalRotateBy(imgLight, {0, 0, 360}, LIGHTTURNTIME).SetEase(engine::Ease::Linear).SetLoops(-1);
}

void UILock::OnClose() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAD();
}
