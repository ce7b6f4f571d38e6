/*
 * Stacks a node's active children in a column, top to bottom, and reports the height that column
 * needs. Both the measuring and the placing pass gather the children afresh, so neither relies on
 * the other having run. Measuring recurses through nested groups, and each group fills its own
 * member lists, so an inner one leaves the outer's list intact. Padding reads as left, right, top,
 * bottom in x, y, z, w.
 */
#include <algorithm>

#include "platform/ui.h"

namespace engine {

namespace {

void LaidOutChildren(const Node* node, std::vector<RectTransform*>& out) {
  out.clear();
  for (std::size_t i = 0; i < node->childCount(); ++i) {
    Node* c = node->child(i);
    if (!c->activeSelf()) continue;
    if (auto* r = c->GetComponent<RectTransform>()) out.push_back(r);
  }
}

// An enabled group wins over a text on the same node; with neither, the current height stands.
float PreferredHeightOf(RectTransform* child) {
  Node* n = child->node();
  if (auto* g = n->GetComponent<VerticalLayoutGroup>(); g && g->enabled()) return g->preferredHeight();
  if (auto* t = n->GetComponent<Text>(); t && t->enabled()) return t->preferredHeight();
  return child->rect().height;
}

float PreferredWidthOf(RectTransform* child) {
  if (auto* t = child->node()->GetComponent<Text>(); t && t->enabled()) return t->preferredWidth();
  return child->rect().width;
}

}  // namespace

float VerticalLayoutGroup::preferredHeight() {
  std::vector<RectTransform*>& children = children_;
  LaidOutChildren(node(), children);
  float total = padding_.z + padding_.w;
  for (RectTransform* c : children) total += childControlHeight_ ? PreferredHeightOf(c) : c->rect().height;
  // Gaps lie only between children; for an empty list the unsigned size() - 1 would wrap to a huge
  // count.
  if (children.size() > 1) total += spacing_ * static_cast<float>(children.size() - 1);
  return total;
}

void VerticalLayoutGroup::SetLayoutVertical() {
  RectTransform* self = node()->GetOrAddComponent<RectTransform>();
  const Rect r = self->rect();
  std::vector<RectTransform*>& children = children_;
  LaidOutChildren(node(), children);
  const float available = r.width - padding_.x - padding_.y;
  std::vector<glm::vec2>& sizes = sizes_;
  sizes.clear();
  float total = 0;
  for (RectTransform* c : children) {
    glm::vec2 size = c->rect().size();
    // Forced expansion counts only while the group controls width; otherwise the preferred width
    // is capped at the available width.
    if (childControlWidth_) size.x = childForceExpandWidth_ ? available : std::min(available, PreferredWidthOf(c));
    if (childControlHeight_) size.y = PreferredHeightOf(c);
    sizes.push_back(size);
    total += size.y;
  }
  if (children.size() > 1) total += spacing_ * static_cast<float>(children.size() - 1);
  // The anchor value splits into column and row: 5 gives column 2, row 1, so alignX is 1 (right)
  // and alignY 0.5 (middle).
  const float alignX = 0.5f * static_cast<float>(static_cast<int>(childAlignment_) % 3);
  const float alignY = 0.5f * static_cast<float>(static_cast<int>(childAlignment_) / 3);
  float y = padding_.z + (r.height - padding_.z - padding_.w - total) * alignY;  // from the top edge down
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    const glm::vec2 size = sizes[i];
    const float x = padding_.x + (available - size.x) * alignX;
    c->SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    c->SetSizeDelta(size);
    // Anchored to the parent's upper left corner; the child's pivot sits inside its own box.
    const glm::vec2 pivot = c->pivot();
    // Y is negated because y counts downwards: x 10, y 20, size 40 by 30 and a centred pivot give
    // (30, -35).
    c->SetAnchoredPosition({x + pivot.x * size.x, -(y + (1.0f - pivot.y) * size.y)});
    y += size.y + spacing_;
  }
}

void VerticalLayoutGroup::Fields(FieldVisitor& v) {
  v.Field("padding", padding_);
  v.Field("spacing", spacing_);
  v.Field("childAlignment", childAlignment_);
  v.Field("childControlWidth", childControlWidth_);
  v.Field("childControlHeight", childControlHeight_);
  v.Field("childForceExpandWidth", childForceExpandWidth_);
  if (node()) node()->NoteLayoutChange();
}

}  // namespace engine
