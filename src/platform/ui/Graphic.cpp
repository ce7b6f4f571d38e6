/*
 * Finds or adds a graphic's RectTransform and visits the fields its subclasses share.
 */
#include "platform/ui.h"

namespace engine {

RectTransform* Graphic::rectTransform() { return node() ? node()->GetOrAddComponent<RectTransform>() : nullptr; }

void Graphic::Fields(FieldVisitor& v) {
  v.Field("color", color_);
  v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
