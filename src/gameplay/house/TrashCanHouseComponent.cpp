/*
 * On each update, shows the pad only while a bound house is locked and the guide is over.
 */
#include "gameplay/house/TrashCanHouseComponent.h"

#include "gameplay/common/GuideGate.h"
#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(TrashCanHouseComponent)

void TrashCanHouseComponent::Update() {
  TrashCanHouse* house = Data();
  if (house && UI) UI->SetActive(!house->IsUnlock() && GuideGate::IsGuideOver());
}

}  // namespace K537_Game
