#pragma once
// Drag-to-pan for a camera node, within limits around a centre, smoothed; the zooming variants
// decide what a pinch does (AddSize zooms out, ReduceSize zooms in).
#include <glm/glm.hpp>

#include "core/component/BaseMonBehaviour.h"
#include "core/math/RangeValueInfo.h"
#include "platform/camera.h"
#include "presentation/camera/MoveType.h"

class CameraMove : public BaseMonBehaviour {
  TIDY_TYPE_NAME("CameraMove")

 public:
  MoveType moveType = MoveType::None;
  MoveType TouchXMoveType = MoveType::None;
  MoveType TouchYMoveType = MoveType::None;
  RangeValueInfo limitPosX, limitPosY, limitPosZ;
  glm::vec3 centrePos{0.0f};
  float m_cameraScaleVal = 0.5f;
  engine::VirtualCamera* usingCamera = nullptr;
  glm::vec3 currentPos{0.0f};

  virtual void StartMove(glm::vec2 offSet);
  virtual void AddSize() = 0;
  virtual void ReduceSize() = 0;

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  // --- event handlers ---
  void OnTouchStart(const glm::vec3& screenPos);
  void OnTouchMove(const glm::vec3& screenPos);
  void OnCameraPos(const glm::vec3& worldPos);
  void OnCameraPosImmediately(const glm::vec3& worldPos);
  void OnChangeCentrePos(const glm::vec3& worldPos);

 protected:
  // A world point in the parent's space (the space of the node's local position).
  glm::vec3 ToParentSpace(const glm::vec3& world) const;
  // Clamps the axes of moveType to centrePos plus their limits.
  glm::vec3 Clamp(glm::vec3 p) const;
  const RangeValueInfo& Limit(int axis) const;

  glm::vec3 touchStart{0.0f};
  glm::vec3 _prevPosition{0.0f};
  glm::vec3 velocity{0.0f};
};
