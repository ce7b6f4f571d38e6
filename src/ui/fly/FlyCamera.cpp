/*
 * Switches on one of two markers when a FlyReward event arrives and keeps it lined up with the
 * flyer's place on the screen. OnFlyReward picks the marker from the current offer's type;
 * LateUpdate then moves whichever is active, or hides both once the offer or the flyer is gone.
 */
#include "ui/fly/FlyCamera.h"

#include "extras/fly/FlyGoldMgr.h"
#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "ui/fly/FlyReward.h"

TIDY_REGISTER_COMPONENT(FlyCamera)

void FlyCamera::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("nd_Gift", nd_Gift);
  v.Field("nd_Gold", nd_Gold);
}

void FlyCamera::Awake() {
  BaseMonBehaviour::Awake();
  RegEvent(EventEnum::FlyReward, [this] { OnFlyReward(); });
  HideMarkers();
}

void FlyCamera::HideMarkers() {
  if (nd_Gift) nd_Gift->SetActive(false);
  if (nd_Gold) nd_Gold->SetActive(false);
}

void FlyCamera::LateUpdate() {
  engine::Node* shown = nd_Gold && nd_Gold->activeSelf() ? nd_Gold : nd_Gift && nd_Gift->activeSelf() ? nd_Gift : nullptr;
  if (!shown) return;
  // The flyer is searched for only while the weak handle is empty, so a destroyed one is looked up
  // again.
  if (!flyer.Get())
    if (engine::Scene* scene = node()->scene()) flyer = engine::Weak<FlyReward>(scene->FindComponent<FlyReward>(true));
  FlyReward* out = flyer.Get();
  if (!FlyGold::FlyGoldMgr::Instance().isFly || !out || !out->node()->activeInHierarchy()) {
    HideMarkers();
    return;
  }
  engine::Camera* camera = node()->GetComponentInParent<engine::Camera>();
  if (!camera) camera = engine::Camera::main();
  auto* rect = out->node()->GetComponent<engine::RectTransform>();
  if (!camera || !rect) return;
  const engine::Rect r = engine::RectTransformUtility::ScreenRect(rect);
  // Aims at the centre of the flyer's screen rectangle: x = 100 and width = 80 give 140. The third
  // value is the distance from the camera.
  shown->SetPosition(camera->ScreenToWorldPoint({r.x + 0.5f * r.width, r.y + 0.5f * r.height, kDepth}));
}

void FlyCamera::OnFlyReward() {
  currentType = FlyGold::FlyGoldMgr::Instance().CurrentType();
  if (nd_Gift) nd_Gift->SetActive(currentType != FlyGold::FlyRewardType::Coin);
  if (nd_Gold) nd_Gold->SetActive(currentType == FlyGold::FlyRewardType::Coin);
}
