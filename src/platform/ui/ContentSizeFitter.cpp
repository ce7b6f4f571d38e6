/*
 * Resizes a node's rectangle to what it holds: the width comes from a Text alone, the height from
 * a layout group or else a Text.
 */
#include "platform/ui.h"

namespace engine {

void ContentSizeFitter::Apply() {
  RectTransform* rect = node()->GetOrAddComponent<RectTransform>();
  auto* group = node()->GetComponent<VerticalLayoutGroup>();
  auto* text = node()->GetComponent<Text>();
  if (fitHorizontal_ && text) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, text->preferredWidth());
  if (fitVertical_) {
    // An enabled group wins over a text on the same node; with neither, the height stays as it
    // was.
    if (group && group->enabled()) {
      rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, group->preferredHeight());
    } else if (text) {
      rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, text->preferredHeight());
    }
  }
}

void ContentSizeFitter::Fields(FieldVisitor& v) {
  v.Field("fitHorizontal", fitHorizontal_);
  v.Field("fitVertical", fitVertical_);
  if (node()) node()->NoteLayoutChange();
}

}  // namespace engine
