/*
 * Turns touch and camera events into a target position, currentPos, which Update eases the node
 * towards. A press records where the finger and the node were, and each move computes the target
 * afresh from that pair. Positions from the camera events arrive in world space and are converted
 * to the parent's space first. Subclasses that override Awake, Update or Fields call the base
 * version to keep the panning.
 */
#include "presentation/camera/CameraMove.h"

#include <algorithm>

#include "platform/loop.h"
#include "platform/smooth_damp.h"

void CameraMove::Awake() {
  BaseMonBehaviour::Awake();
  // The target starts at the node's own place, so the camera rests until an event moves it.
  currentPos = node()->localPosition();
  RegEvent(EventEnum::TouchStartWithOutUI, [this](const glm::vec3& p) { OnTouchStart(p); });
  RegEvent(EventEnum::TouchMoveWithOutUI, [this](const glm::vec3& p) { OnTouchMove(p); });
  RegEvent(EventEnum::CameraPos, [this](const glm::vec3& p) { OnCameraPos(p); });
  RegEvent(EventEnum::CameraPosImmediately, [this](const glm::vec3& p) { OnCameraPosImmediately(p); });
  RegEvent(EventEnum::ChangeCentrePos, [this](const glm::vec3& p) { OnChangeCentrePos(p); });
  RegEvent(EventEnum::ShrinkScreen, [this] { AddSize(); });
  RegEvent(EventEnum::EnlargeScreen, [this] { ReduceSize(); });
}

void CameraMove::Update() {
  node()->SetLocalPosition(engine::SmoothDamp(node()->localPosition(), currentPos, velocity, 0.1f, engine::Time::deltaTime()));
}

void CameraMove::OnTouchStart(const glm::vec3& p) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Viewport units make a drag independent of resolution: a fifth of the screen at scale 0.5 moves
  // 0.1 units.
  touchStart = cam->ScreenToViewportPoint(p);
  _prevPosition = node()->localPosition();
}

void CameraMove::OnTouchMove(const glm::vec3& p) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const glm::vec3 v = cam->ScreenToViewportPoint(p);
  // Start minus current, so the camera moves against the finger and the scene appears to follow
  // it.
  const glm::vec3 d = touchStart - v;
  StartMove({d.x * m_cameraScaleVal, d.y * m_cameraScaleVal});
}

void CameraMove::StartMove(glm::vec2 offSet) {
  // Each screen direction can feed several node axes, and both can feed the same one, where they
  // add up.
  glm::vec3 delta(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    if (HasFlag(TouchXMoveType, kMoveAxes[axis])) delta[axis] += offSet.x;
    if (HasFlag(TouchYMoveType, kMoveAxes[axis])) delta[axis] += offSet.y;
  }
  // Axes outside moveType keep their target.
  glm::vec3 target = currentPos;
  // Measured from the press position, not the last target, so repeated move events do not
  // accumulate.
  for (int axis = 0; axis < 3; ++axis)
    if (HasFlag(moveType, kMoveAxes[axis])) target[axis] = _prevPosition[axis] + delta[axis];
  currentPos = Clamp(target);
}

void CameraMove::OnCameraPos(const glm::vec3& worldPos) { currentPos = Clamp(ToParentSpace(worldPos)); }

void CameraMove::OnCameraPosImmediately(const glm::vec3& worldPos) {
  OnCameraPos(worldPos);
  node()->SetLocalPosition(currentPos);
  // Without this reset, speed left from an earlier glide would carry the node past the point it
  // just jumped to.
  velocity = glm::vec3(0.0f);
}

// Shifts the limits for targets set later; currentPos itself is not clamped again here.
void CameraMove::OnChangeCentrePos(const glm::vec3& worldPos) { centrePos = ToParentSpace(worldPos); }

glm::vec3 CameraMove::ToParentSpace(const glm::vec3& world) const {
  engine::Node* parent = node()->parent();
  return parent ? parent->InverseTransformPoint(world) : world;
}

const RangeValueInfo& CameraMove::Limit(int axis) const {
  return axis == 0 ? limitPosX : axis == 1 ? limitPosY : limitPosZ;
}

glm::vec3 CameraMove::Clamp(glm::vec3 p) const {
  for (int axis = 0; axis < 3; ++axis) {
    if (!HasFlag(moveType, kMoveAxes[axis])) continue;
    // Limits are relative to the centre: centre 5 with limits -2 and 3 allows 3 to 8.
    const float lo = centrePos[axis] + Limit(axis).minValue;
    // Limits authored the wrong way round pin the axis at the minimum rather than fault the clamp.
    const float hi = std::max(lo, centrePos[axis] + Limit(axis).maxValue);
    p[axis] = std::clamp(p[axis], lo, hi);
  }
  return p;
}

void CameraMove::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  auto flags = [&v](std::string_view name, MoveType& value) {
    int raw = static_cast<int>(value);
    v.Field(name, raw);
    // The value is written back because a visitor may change it; the mask keeps just the X, Y and
    // Z bits (1, 2 and 4).
    value = static_cast<MoveType>(raw & 7);
  };
  auto range = [&v](std::string_view name, RangeValueInfo& r) {
    glm::vec2 minMax{r.minValue, r.maxValue};
    v.Field(name, minMax);  // JSON: [min, max]
    r.minValue = minMax.x;
    r.maxValue = minMax.y;
  };
  flags("moveType", moveType);
  flags("TouchXMoveType", TouchXMoveType);
  flags("TouchYMoveType", TouchYMoveType);
  range("limitPosX", limitPosX);
  range("limitPosY", limitPosY);
  range("limitPosZ", limitPosZ);
  v.Field("centrePos", centrePos);
  v.Field("m_cameraScaleVal", m_cameraScaleVal);
  v.Field("usingCamera", usingCamera);
}
