/*
 * Measures the main camera's half-extents at start, picks a half-height from them according to
 * type, and writes it back as orthographic size or field of view. Nothing refits the view
 * afterwards.
 */
#include "presentation/camera/AdaptiveCamera.h"

#include <cmath>
#include <glm/glm.hpp>

#include "platform/camera.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(AdaptiveCamera)

bool AdaptiveCamera::GetCameraHeightAndWidth() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  // An orthographic size already is a half-height; a perspective one depends on distance: 90
  // degrees at 10 gives 10.
  const float a = cam->orthographic ? cam->orthographicSize : std::tan(glm::radians(cam->fieldOfView) * 0.5f) * distance;
  height = a;
  width = cam->aspect() * a;
  return true;
}

void AdaptiveCamera::Start() {
  if (!GetCameraHeightAndWidth()) {
    WarnLog("no main camera to fit");
    return;
  }
  engine::Camera* cam = engine::Camera::main();
  const float aspect = cam->aspect();
  float a = height;
  switch (type) {
    case AdaptiveCameraType::Height:
      // A smaller view is widened to the expected extent in either case; the flag only lets a
      // larger one stay.
      if (!(isAllowGreaterThanExpect && height > expectHeight)) a = expectHeight;
      break;
    case AdaptiveCameraType::Width:
      // The camera is set by height, so an expected half-width of 8 at aspect 2 becomes 4.
      if (!(isAllowGreaterThanExpect && width > expectWidth)) a = expectWidth / aspect;
      break;
    case AdaptiveCameraType::None: return;
  }
  if (cam->orthographic) cam->orthographicSize = a;
  else cam->fieldOfView = glm::degrees(2.0f * std::atan(a / distance));
}

void AdaptiveCamera::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("distance", distance);
  v.Field("type", type);
  v.Field("expectWidth", expectWidth);
  v.Field("expectHeight", expectHeight);
  v.Field("isAllowGreaterThanExpect", isAllowGreaterThanExpect);
}
