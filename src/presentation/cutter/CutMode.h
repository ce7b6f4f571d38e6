#pragma once
// Swipe to slice: a left-button drag across an object tagged "cutObj" cuts it in two along the plane
// that holds the camera's line of sight and the swipe. The object keeps the part on the plane's
// positive side; a new object ("newObj0", "newObj1", ...) gets the rest, with the same look, its own
// box collider and the tag, so it can be cut again. Both faces of the cut are closed.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/component/BaseMonBehaviour.h"
#include "platform/render.h"
#include "platform/scene.h"

class CutMode : public BaseMonBehaviour {
  TIDY_COMPONENT("CutMode")
  TIDY_TYPE_NAME("CutMode")

 public:
  // A press and release closer than this (in screen pixels) is a click, not a swipe: it gives no
  // direction to cut along, so nothing is cut.
  static constexpr float MINSWIPEPIXELS = 8.0f;

  // Colours of the cut object's renderer, given to the new object.
  std::vector<glm::vec4> cutMaterial;

  glm::vec3 _startPos{0.0f};
  glm::vec3 _endPos{0.0f};
  glm::vec3 _hitPos{0.0f};
  glm::vec3 _dir{0.0f};
  glm::vec3 _upDir{0.0f};
  glm::vec3 _planeNormal{0.0f};
  std::shared_ptr<const engine::MeshGeometry> _mesh;
  engine::Weak<engine::Node> _hitTrans;
  engine::Weak<engine::MeshRenderer> _leftMeshFilter;
  int newObjNum = 0;

  void Update() override;

  // Casts from the middle of the swipe _startPos -> _endPos and cuts what it hits.
  void Cast();
  // Cuts _hitTrans's mesh by the plane through _hitPos with normal _planeNormal (world space).
  // Returns the new object, or nullptr when nothing was cut.
  engine::Node* Cut();
  // Cuts this component's own object by the horizontal plane through the world's origin.
  engine::Node* CutSelf();

  // The swipe's angle on screen in degrees, signed as the plane turns about the line of sight.
  static float SwipeAngle(const glm::vec3& start, const glm::vec3& end);

 private:
  bool Aim(engine::Node* node);
};
