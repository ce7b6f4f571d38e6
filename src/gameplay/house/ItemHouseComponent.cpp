/*
 * Binds the worker spawn node and, on each update, shows the pad only while the house is locked
 * and the guide is over.
 */
#include "gameplay/house/ItemHouseComponent.h"

#include "gameplay/common/GuideGate.h"
#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(ItemHouseComponent)

void ItemHouseComponent::Fields(engine::FieldVisitor& v) {
  BaseHouseComponent::Fields(v);
  v.Field("hireCharacterBirth", hireCharacterBirth);
}

void ItemHouseComponent::Update() {
  ItemHouse* house = Data();
  // With no house bound, the pad keeps its last state.
  if (house && UI) UI->SetActive(!house->IsUnlock() && GuideGate::IsGuideOver());
}

}  // namespace K537_Game
