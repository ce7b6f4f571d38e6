#include "presentation/camera/FollowComponent.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/ui.h"

TIDY_REGISTER_COMPONENT(FollowComponent)

void FollowComponent::Update() { Copy(); }
void FollowComponent::LateUpdate() { Copy(); }

void FollowComponent::SetWorkNodes(const std::vector<engine::Node*>& priceNodes,
                                   const std::vector<engine::Node*>& otherNodes) {
  prices.clear();
  others.clear();
  for (engine::Node* n : priceNodes)
    if (n) prices.emplace_back(n);
  for (engine::Node* n : otherNodes)
    if (n) others.emplace_back(n);
}

void FollowComponent::SetScreenColumns(float leftPx, float rightPx, float topPx) {
  columnLeft = std::max(0.0f, leftPx);
  columnRight = std::max(0.0f, rightPx);
  columnTop = std::max(0.0f, topPx);
}

void FollowComponent::Copy() {
  // The hero's object may have been destroyed this frame: the node then stays where it was.
  if (!followNode || followNode->IsDestroyPending()) return;
  glm::vec3 at = followNode->position();
  at.x = FramedX(at);
  node()->SetPosition(at);
}

bool FollowComponent::Allowed(const engine::Camera& camera, const engine::Node& n, float& lowest, float& highest) const {
  const float width = static_cast<float>(camera.pixelWidth());
  const float bandLeft = columnLeft, bandRight = width - columnRight;
  const glm::vec3 p = n.position();
  const glm::vec3 s = camera.WorldToScreenPoint(p);
  if (s.z <= 0 || s.y < 0) return false;  // behind the camera, or off the bottom
  const glm::vec3 side = camera.WorldToScreenPoint(p + glm::vec3(1, 0, 0));
  if (side.x - s.x <= 0.01f) return false;
  const float metres = 1.0f / (side.x - s.x);
  // A label's own rectangle where it has one (a price's text runs from its node to the right),
  // else a label's width about the node.
  float lo, hi, bottom;
  if (auto* rect = n.GetComponent<engine::RectTransform>()) {
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    lo = 1e30f, hi = -1e30f, bottom = 1e30f;
    for (const glm::vec3& c : corners) {
      const glm::vec3 cs = camera.WorldToScreenPoint(c);
      lo = std::min(lo, cs.x), hi = std::max(hi, cs.x), bottom = std::min(bottom, cs.y);
    }
  } else {
    lo = s.x - kWorkHalfWidth / metres, hi = s.x + kWorkHalfWidth / metres;
    bottom = camera.WorldToScreenPoint(p - glm::vec3(0, kWorkHalfHeight, 0)).y;
  }
  if (bottom > columnTop) return false;  // above the columns
  const float camX = camera.node()->position().x;
  lowest = camX + (hi - bandRight) * metres;
  highest = camX + (lo - bandLeft) * metres;
  return true;
}

float FollowComponent::Held(const std::vector<engine::Weak<engine::Node>>& nodes, const engine::Camera& camera,
                            float x) const {
  float lowest = -1e30f, highest = 1e30f;
  for (const auto& w : nodes) {
    const engine::Node* n = w.Get();
    float lo = 0, hi = 0;
    if (!n || !n->activeInHierarchy() || !Allowed(camera, *n, lo, hi)) continue;
    lowest = std::max(lowest, lo);
    highest = std::min(highest, hi);
  }
  if (lowest <= highest) return std::clamp(x, lowest, highest);
  // No place clears them all: the place between the two in each other's way shares the overlap out.
  return 0.5f * (lowest + highest);
}

float FollowComponent::HeldToGround(const engine::Camera& camera, const glm::vec3& at, float x) const {
  if (groundMaxX <= groundMinX) return x;
  const glm::vec3 left = camera.WorldToScreenPoint({groundMinX, at.y, at.z});
  const glm::vec3 right = camera.WorldToScreenPoint({groundMaxX, at.y, at.z});
  if (left.z <= 0 || right.z <= 0 || right.x - left.x < 1.0f) return x;
  const float metres = (groundMaxX - groundMinX) / (right.x - left.x);
  const float camX = camera.node()->position().x;
  const float bandLeft = columnLeft, bandRight = static_cast<float>(camera.pixelWidth()) - columnRight;
  // The left edge at or left of the band's left, the right edge at or right of its right; a ground
  // narrower than the band sits in its middle.
  const float atLeast = camX + (left.x - bandLeft) * metres;  // further left, the left edge comes in
  const float atMost = camX + (right.x - bandRight) * metres;  // further right, the right edge comes in
  if (atLeast <= atMost) return std::clamp(x, atLeast, atMost);
  return 0.5f * (atLeast + atMost);
}

float FollowComponent::FramedX(const glm::vec3& at) const {
  const bool nothing = prices.empty() && others.empty() && groundMaxX <= groundMinX;
  const engine::Camera* camera = nothing ? nullptr : engine::Camera::main();
  if (!camera) return at.x;
  if (static_cast<float>(camera->pixelWidth()) - columnLeft - columnRight < 1.0f) return at.x;
  // The camera looks along the world's z without a turn about the vertical: moving it sideways by d
  // slides a point across the screen by d over the metres a pixel spans at that point's depth. Each
  // node low enough to meet a column gives the range of camera places that keep it between the
  // columns. The hero's own place is held to what the rest allow, then to what the prices allow.
  float x = Held(prices, *camera, Held(others, *camera, HeldToGround(*camera, at, at.x)));
  const glm::vec3 hero = camera->WorldToScreenPoint(at);
  const glm::vec3 heroSide = camera->WorldToScreenPoint(at + glm::vec3(1, 0, 0));
  if (hero.z > 0 && heroSide.x - hero.x > 0.5f) {
    // The hero stays well inside the band between the columns, however the rest would have it.
    const float band = static_cast<float>(camera->pixelWidth()) - columnLeft - columnRight;
    const float reachPx = std::max(0.0f, std::min(kHeroOffCentre * band, 0.5f * band - kHeroMarginPx));
    const float reach = reachPx / (heroSide.x - hero.x);
    x = std::clamp(x, at.x - reach, at.x + reach);
  }
  return x;
}

void FollowComponent::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("followNode", followNode);
}
