#include "platform/resources.h"
#include "platform/ui.h"

namespace engine {

namespace {

// Screen canvases place their own root from the screen and the camera; anchors do not move it.
bool DrivenByCanvas(const Node* node) {
  const Canvas* c = node->GetComponent<Canvas>();
  return c && c->renderMode != RenderMode::WorldSpace && c->isRootCanvas();
}

}  // namespace

int RectTransform::laidOutReads_ = 0;

// Both are read at every level of every chain the layout and the hit test look at, so they are
// kept until a change is noted anywhere.
RectTransform* RectTransform::parentRect() const {
  const std::uint64_t now = Node::layoutVersion();
  if (parentAt_ != now || !node()) {
    Node* p = node() ? node()->parent() : nullptr;
    parent_ = p ? p->GetComponent<RectTransform>() : nullptr;
    parentAt_ = node() ? now : 0;
  }
  return parent_;
}

Rect RectTransform::rect() const {
  const std::uint64_t now = Node::layoutVersion();
  if (rectAt_ == now && node()) return rect_;
  glm::vec2 parentSize(0.0f);
  if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
  const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  rect_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  rectAt_ = now;
  return rect_;
}

glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return glm::vec2(0.0f);
  const Rect pr = p->rect();
  return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Sync() {
  if (!node() || DrivenByCanvas(node())) return;
  const glm::vec3 local = node()->localPosition();
  const glm::vec2 ref = AnchorReference();
  if (!synced_) {
    synced_ = true;
    // Outside a rectangle there are no anchors: the node's own position is the placement.
    if (!parentRect()) anchored_ = glm::vec2(local) - ref;
  } else if (local.x != written_.x || local.y != written_.y) {
    // Someone moved the node itself (a tween, SetLocalPosition): that move is the anchored one's.
    anchored_ += glm::vec2(local) - written_;
  }
  const glm::vec2 want = ref + anchored_;
  if (want.x != local.x || want.y != local.y) node()->SetLocalPosition({want.x, want.y, local.z});
  written_ = want;
  syncedAt_ = Node::layoutVersion();
}

// In line already when nothing was noted since the last Sync and the node stayed where it put it.
void RectTransform::SyncIfStale() {
  if (synced_ && syncedAt_ == Node::layoutVersion() && node()) {
    const glm::vec3 local = node()->localPosition();
    if (local.x == written_.x && local.y == written_.y) return;
  }
  Sync();
}

// The topmost rectangle first, each after its parent; the chain lives on the call stack.
void RectTransform::SyncChain() {
  if (laidOutReads_) return;
  if (RectTransform* parent = parentRect()) {
    parent->SyncChain();
  } else if (Canvas* c = node()->GetComponent<Canvas>()) {
    c->PlaceRoot();
  }
  SyncIfStale();
}

glm::vec2 RectTransform::anchoredPosition() {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  Sync();
  anchored_ = p;
  Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  glm::vec2 parentSize(0.0f);
  if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
  const int i = axis == Axis::Horizontal ? 0 : 1;
  glm::vec2 delta = sizeDelta_;
  delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

glm::vec2 RectTransform::offsetMin() const { return anchored_ - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchored_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
  Sync();
  const glm::vec2 offset = v - offsetMin();
  SetSizeDelta(sizeDelta_ - offset);
  anchored_ += offset * (glm::vec2(1.0f) - pivot_);
  Sync();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  Sync();
  const glm::vec2 offset = v - offsetMax();
  SetSizeDelta(sizeDelta_ + offset);
  anchored_ += offset * pivot_;
  Sync();
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) {
  SyncChain();
  const Rect r = rect();
  corners[0] = node()->TransformPoint({r.xMin(), r.yMin(), 0});
  corners[1] = node()->TransformPoint({r.xMin(), r.yMax(), 0});
  corners[2] = node()->TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = node()->TransformPoint({r.xMax(), r.yMin(), 0});
}

void RectTransform::Fields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("sizeDelta", sizeDelta_);
  v.Field("anchoredPosition", anchored_);
  // Written straight into the fields, so nothing worked out from them before holds.
  parentAt_ = rectAt_ = syncedAt_ = 0;
  if (node()) node()->NoteLayoutChange();
}

// ---------------------------------------------------------------------------------------------

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, glm::vec2 screenPoint,
                                                              const Camera* camera, glm::vec2& localPoint) {
  if (!rect || !rect->node()) return false;
  rect->SyncChain();
  const Node* n = rect->node();
  if (!camera) {
    // Overlay: world units are screen pixels, so the point is on the canvas plane already.
    const glm::vec3 p = n->InverseTransformPoint({screenPoint.x, screenPoint.y, n->position().z});
    localPoint = glm::vec2(p);
    return true;
  }
  const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  const glm::vec3 normal = n->TransformDirection({0, 0, 1});
  const float along = glm::dot(ray.direction, normal);
  if (std::abs(along) < 1e-6f) return false;
  const float t = glm::dot(n->position() - ray.origin, normal) / along;
  const glm::vec3 p = n->InverseTransformPoint(ray.GetPoint(t));
  localPoint = glm::vec2(p);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  return rect->rect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
  if (!camera) return glm::vec2(world);
  return glm::vec2(camera->WorldToScreenPoint(world));
}

namespace {

Canvas* RootCanvasOf(Node* node) {
  Canvas* root = nullptr;
  for (Node* n = node; n; n = n->parent())
    if (Canvas* c = n->GetComponent<Canvas>()) root = c;
  return root;
}

}  // namespace

Rect RectTransformUtility::ScreenRect(RectTransform* rect) {
  if (!rect || !rect->node()) return {};
  rect->SyncChain();
  Canvas* canvas = RootCanvasOf(rect->node());
  return UiScreenRects::Of(rect, canvas ? canvas->EventCamera() : nullptr);
}

Rect RectTransformUtility::VisibleScreenRect(RectTransform* rect) {
  if (!rect || !rect->node()) return {};
  rect->SyncChain();
  Canvas* canvas = RootCanvasOf(rect->node());
  Rect visible;
  if (!UiScreenRects::Visible(rect, canvas ? canvas->EventCamera() : nullptr, visible)) return {};
  return visible;
}

// Every UI type registers here. The engine library is linked piecewise, and a type named only in
// templates would otherwise be left out of the program; every UI type uses this file, so its
// registrations always come along, and they pull in the types' own files.
TIDY_REGISTER_COMPONENT(RectTransform)
TIDY_REGISTER_COMPONENT(Canvas)
TIDY_REGISTER_COMPONENT(CanvasScaler)
TIDY_REGISTER_COMPONENT(GraphicRaycaster)
TIDY_REGISTER_COMPONENT(CanvasGroup)
TIDY_REGISTER_COMPONENT(Image)
TIDY_REGISTER_COMPONENT(RawImage)
TIDY_REGISTER_COMPONENT(Text)
TIDY_REGISTER_COMPONENT(Outline)
TIDY_REGISTER_COMPONENT(Button)
TIDY_REGISTER_COMPONENT(ScrollRect)
TIDY_REGISTER_COMPONENT(VerticalLayoutGroup)
TIDY_REGISTER_COMPONENT(ContentSizeFitter)
TIDY_REGISTER_COMPONENT(SafeAreaFitter)
TIDY_REGISTER_COMPONENT(EventSystem)

}  // namespace engine
