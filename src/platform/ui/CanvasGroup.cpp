/*
 * Clamps a group's alpha to the range 0 to 1 when set, and lists its settings for a field visitor.
 */
#include <algorithm>

#include "platform/resources.h"
#include "platform/ui.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

void CanvasGroup::Fields(FieldVisitor& v) {
  v.Field("alpha", alpha_);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
  v.Field("ignoreParentGroups", ignoreParentGroups);
}


}  // namespace engine
