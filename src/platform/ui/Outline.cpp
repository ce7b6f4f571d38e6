/*
 * Lists an outline's colour, distance and alpha setting for a field visitor.
 */
#include "platform/ui.h"

namespace engine {

void Outline::Fields(FieldVisitor& v) {
  v.Field("effectColor", effectColor);
  v.Field("effectDistance", effectDistance);
  v.Field("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace engine
