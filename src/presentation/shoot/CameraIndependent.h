#pragma once
// A preview camera: orthographic, clearing to a solid colour, drawing into its own texture, so a panel
// can show a live 3D model in a raw image. Handed out and taken back by ShootManager.
#include <memory>

#include "core/component/BaseMonBehaviour.h"
#include "platform/camera.h"
#include "platform/render.h"

class CameraIndependent : public BaseMonBehaviour {
  TIDY_COMPONENT("CameraIndependent")
  TIDY_TYPE_NAME("CameraIndependent")

 public:
  engine::Camera* Camera() const { return _camera; }
  std::shared_ptr<engine::RenderTexture> RenderTexture() const { return _camera ? _camera->targetTexture : nullptr; }

  void Init(std::shared_ptr<engine::RenderTexture> texture);
  void SetOrthographicSize(float size);

  void Awake() override;

 private:
  engine::Camera* _camera = nullptr;
};
