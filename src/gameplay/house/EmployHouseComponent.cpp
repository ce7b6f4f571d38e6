/*
 * Adds the worker spawn node to the base house's fields under the key "hireCharacterBirth" and
 * registers the component.
 */
#include "gameplay/house/EmployHouseComponent.h"

#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(EmployHouseComponent)

void EmployHouseComponent::Fields(engine::FieldVisitor& v) {
  BaseHouseComponent::Fields(v);
  v.Field("hireCharacterBirth", hireCharacterBirth);
}

}  // namespace K537_Game
