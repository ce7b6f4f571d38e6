/*
 * Switches between two marker nodes on each FlyReward event, by the reward type that FlyGoldMgr
 * reports at that moment.
 */
#include "ui/fly/FlyCamera.h"

#include "extras/fly/FlyGoldMgr.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(FlyCamera)

void FlyCamera::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("nd_Gift", nd_Gift);
  v.Field("nd_Gold", nd_Gold);
}

void FlyCamera::Awake() {
  BaseMonBehaviour::Awake();
  RegEvent(EventEnum::FlyReward, [this] { OnFlyReward(); });
  if (nd_Gift) nd_Gift->SetActive(false);
  if (nd_Gold) nd_Gold->SetActive(false);
}

void FlyCamera::OnFlyReward() {
  currentType = FlyGold::FlyGoldMgr::Instance().CurrentType();
  // The two tests are opposites, so the markers do not show together; a type of None brings up the
  // gift.
  if (nd_Gift) nd_Gift->SetActive(currentType != FlyGold::FlyRewardType::Coin);
  if (nd_Gold) nd_Gold->SetActive(currentType == FlyGold::FlyRewardType::Coin);
}
