/*
 * Registers the modifier component and shows its area to field visitors.
 */
#include "platform/navigation.h"
#include "platform/resources.h"

namespace engine {

TIDY_REGISTER_COMPONENT(NavMeshModifier)

void NavMeshModifier::Fields(FieldVisitor& v) { v.Field("area", area); }

}  // namespace engine
