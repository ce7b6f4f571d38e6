/*
 * Awake puts the camera on this component's own node; until it has run, Init and
 * SetOrthographicSize do nothing and a texture passed to Init is not kept.
 */
#include "presentation/shoot/CameraIndependent.h"

#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(CameraIndependent)

void CameraIndependent::Awake() {
  BaseMonBehaviour::Awake();
  _camera = node()->GetOrAddComponent<engine::Camera>();
  _camera->clearFlags = engine::CameraClearFlags::SolidColor;
  _camera->orthographic = true;
}

void CameraIndependent::Init(std::shared_ptr<engine::RenderTexture> texture) {
  if (_camera) _camera->targetTexture = std::move(texture);
}

void CameraIndependent::SetOrthographicSize(float size) {
  if (_camera) _camera->orthographicSize = size;
}
