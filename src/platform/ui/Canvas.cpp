#include <algorithm>
#include <cmath>

#include "platform/resources.h"
#include "platform/ui.h"

namespace engine {

namespace {

std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
std::uint64_t nextSerial = 1;

// Top-down, so every rectangle sees its parent's final size: the fitter sizes a node before its own
// placement, the layout group places the children before they place theirs.
void LayoutSubtree(Node* node) {
  if (!node->activeInHierarchy()) return;
  if (auto* fitter = node->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Apply();
  if (auto* safe = node->GetComponent<SafeAreaFitter>(); safe && safe->enabled()) safe->Apply();
  if (auto* rect = node->GetComponent<RectTransform>()) rect->Sync();
  if (auto* group = node->GetComponent<VerticalLayoutGroup>(); group && group->enabled()) group->SetLayoutVertical();
  for (std::size_t i = 0; i < node->childCount(); ++i) LayoutSubtree(node->child(i));
}

}  // namespace

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  const CanvasScaler* scaler = node()->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  const Camera* cam = EventCamera();
  if (scaler->fitSafeArea && (!cam || !cam->targetTexture)) {
    const glm::vec2 margins = SafeAreaFitter::Margins();
    return scaler->ScaleFor(std::max(1, static_cast<int>(static_cast<float>(Screen::width()) - 2.0f * margins.x)),
                            std::max(1, static_cast<int>(static_cast<float>(Screen::height()) - 2.0f * margins.y)));
  }
  const int w = cam ? cam->pixelWidth() : Screen::width();
  const int h = cam ? cam->pixelHeight() : Screen::height();
  return scaler->ScaleFor(w, h);
}

Camera* Canvas::EventCamera() const {
  switch (renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return worldCamera;
    case RenderMode::WorldSpace: return worldCamera ? worldCamera : Camera::main();
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  Node* p = node()->parent();
  return !p || !p->GetComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  RootCanvases(out);
  return out;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Enabled())
    if (c->isRootCanvas()) out.push_back(c);
  // Serials are unique, so the order is total: a plain sort (no scratch buffer) gives what a stable one would.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableSerial_ < b->enableSerial_;
  });
}

void Canvas::ForceUpdateCanvases() {
  // The list is borrowed while the canvases lay out, so a nested call gets a list of its own.
  static std::vector<Canvas*> kept;
  std::vector<Canvas*> roots;
  roots.swap(kept);
  RootCanvases(roots);
  for (Canvas* c : roots) c->UpdateLayout();
  kept.swap(roots);
}

void Canvas::PlaceRoot() { Place(scaleFactor()); }

void Canvas::Place(float scale) {
  RectTransform* rect = node()->GetOrAddComponent<RectTransform>();
  if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  const Camera* cam = EventCamera();
  const float w = static_cast<float>(cam ? cam->pixelWidth() : Screen::width());
  const float h = static_cast<float>(cam ? cam->pixelHeight() : Screen::height());
  const float s = std::max(1e-4f, scale);
  rect->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rect->SetPivot(glm::vec2(0.5f));
  rect->SetSizeDelta({w / s, h / s});

  glm::vec3 position;
  glm::quat rotation(1, 0, 0, 0);
  float unit;  // world size of one canvas unit
  if (!cam) {
    position = {w * 0.5f, h * 0.5f, 0.0f};
    unit = s;
  } else {
    const Node* eye = cam->node();
    // Inside the camera's range, whatever the template says.
    const float d = std::clamp(planeDistance, cam->nearClipPlane + 0.01f, cam->farClipPlane - 0.01f);
    position = eye->position() + eye->forward() * d;
    rotation = eye->rotation();
    const float viewHeight =
        cam->orthographic ? 2.0f * cam->orthographicSize : 2.0f * d * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    unit = viewHeight / (h / s);
  }
  Node* n = node();
  if (n->position() != position) n->SetPosition(position);
  if (n->rotation() != rotation) n->SetRotation(rotation);
  const glm::vec3 parentScale = n->parent() ? n->parent()->lossyScale() : glm::vec3(1.0f);
  const glm::vec3 local = glm::vec3(unit) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
  if (n->localScale() != local) n->SetLocalScale(local);
}

Canvas::Laid Canvas::Now(float scale) const {
  const ScreenRect safe = Screen::safeArea();
  return Laid{node()->layoutChanges(), renderMode, scale, Screen::width(), Screen::height(),
              {safe.x, safe.y, safe.width, safe.height}};
}

// Most frames change nothing a layout reads, and those that do change one canvas or two.
void Canvas::UpdateLayout() {
  const float scale = scaleFactor();
  Place(scale);
  Laid now = Now(scale);
  if (laidOut_ && now == laid_) return;
  if (laidOut_ && now.changes == laid_.changes) {
    // Only the screen or the mode: the rectangles' kept sizes and places are stale too.
    node()->NoteLayoutChange();
    now.changes = node()->layoutChanges();
  }
  // What the layout itself changes is noted after this, so a layout that has not settled in one
  // pass (a fitter reading sizes its children change) runs again at the next call.
  laid_ = now;
  laidOut_ = true;
  LayoutSubtree(node());
}

void Canvas::Awake() { node()->GetOrAddComponent<RectTransform>(); }

void Canvas::OnEnable() {
  enableSerial_ = nextSerial++;
  Enabled().push_back(this);
}

// Headless runs draw nothing, yet sizes must settle each frame as they do on screen.
void Canvas::LateUpdate() {
  if (isRootCanvas()) UpdateLayout();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

void Canvas::Fields(FieldVisitor& v) {
  v.Field("renderMode", renderMode);
  v.Field("worldCamera", worldCamera);
  v.Field("planeDistance", planeDistance);
  v.Field("sortingOrder", sortingOrder);
}

glm::vec2 SafeAreaFitter::Margins() {
  const ScreenRect safe = Screen::safeArea();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {std::max(safe.x, w - safe.x - safe.width), std::max(safe.y, h - safe.y - safe.height)};
}

void SafeAreaFitter::Apply() {
  RectTransform* rect = node()->GetComponent<RectTransform>();
  Node* parent = node()->parent();
  Canvas* canvas = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
  if (!rect || !canvas) return;
  const float s = std::max(1e-4f, canvas->scaleFactor());
  const glm::vec2 size = -2.0f * Margins() / s;
  rect->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  rect->SetSizeDelta(size);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect || !rect->node()) return;
  Canvas* root = nullptr;
  for (Node* n = rect->node(); n; n = n->parent())
    if (Canvas* c = n->GetComponent<Canvas>()) root = c;
  if (root) {
    root->UpdateLayout();
  } else {
    LayoutSubtree(rect->node());
  }
}


}  // namespace engine
