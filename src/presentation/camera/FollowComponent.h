#pragma once
// The node the play camera tracks: it copies the hero's position every frame, so the camera's target
// stays one node even when the hero's object is replaced (a tool change swaps the body).
//
// Framing: given what the hero works at (the can's and the pads' prices, the houses' mats, as nodes)
// and the screen columns the HUD's side buttons cover, the tracked point moves sideways, no more than
// needed, so that none of them lies under a column, the pads' prices before the rest; where no
// sideways place clears them all, the overlap is shared out between the two sides, the hero kept
// well in view.
#include <vector>

#include "core/component/BaseMonBehaviour.h"
#include "platform/scene.h"

namespace engine {
class Camera;
}

class FollowComponent : public BaseMonBehaviour {
  TIDY_COMPONENT("FollowComponent")
  TIDY_TYPE_NAME("FollowComponent")

 public:
  // How far to either side of a work node's middle it must stay clear (a label's half width), for a
  // node without a rectangle of its own.
  static constexpr float kWorkHalfWidth = 1.3f;
  static constexpr float kWorkHalfHeight = 0.6f;
  // The farthest the hero is put from the screen's middle: a share of the band between the columns,
  // and never nearer a column than kHeroMarginPx.
  static constexpr float kHeroOffCentre = 0.4f;
  static constexpr float kHeroMarginPx = 70.0f;

  engine::Node* followNode = nullptr;

  // What must stay clear of the columns: the pads' prices first, then the rest (the can's price, the
  // mats), as far as the prices allow. Empty lists follow the hero alone.
  void SetWorkNodes(const std::vector<engine::Node*>& priceNodes, const std::vector<engine::Node*>& otherNodes);
  // The open ground's extent along x (every world open so far): past its edges lies nothing to see, so
  // an edge is kept out past the columns when that costs none of the above (none set: no such hold).
  void SetGround(float minX, float maxX) {
    groundMinX = minX;
    groundMaxX = maxX;
  }
  // Screen pixels the side buttons cover at the left and the right edge, from the bottom of the
  // screen up to `top` pixels.
  void SetScreenColumns(float leftPx, float rightPx, float topPx);

  void Update() override;
  // Again after every Update, so a hero that moved after this component's Update is not a frame behind.
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Copy();
  // Where along x the tracked point goes for a hero at `at`.
  float FramedX(const glm::vec3& at) const;

  // The camera places (its x) that keep `n` between the columns; false when it does not meet them.
  bool Allowed(const engine::Camera& camera, const engine::Node& n, float& lowest, float& highest) const;
  // `x` held to the places that keep all of `nodes` clear.
  float Held(const std::vector<engine::Weak<engine::Node>>& nodes, const engine::Camera& camera, float x) const;

  // `x` held, at the hero's depth `at`, to the places that keep the ground's edges out past the columns.
  float HeldToGround(const engine::Camera& camera, const glm::vec3& at, float x) const;

  std::vector<engine::Weak<engine::Node>> prices, others;
  float groundMinX = 0, groundMaxX = 0;
  float columnLeft = 0, columnRight = 0, columnTop = 0;
};
