#pragma once
// One flying coin (or diamond) on a screen canvas, lent by a NodePoolManager pool.
//
// Two ways to fly. A burst coin (InitAnimation) scatters to a random point above and beside where it
// starts and then converges on its target, in two tweened legs; the end is fixed when it starts. An
// outward coin (MoveOut) leaves the gold counter for an object in the 3D world and re-aims every frame
// at where that object stands on the screen, so it still lands on it while the camera moves.
#include <functional>
#include <glm/glm.hpp>

#include "core/pool/AbstractPool.h"
#include "platform/camera.h"

class CoinComponent : public AbstractPool {
  TIDY_COMPONENT("CoinComponent")
  TIDY_TYPE_NAME("CoinComponent")

 public:
  // An outward coin is home once it is this close to its target (canvas units).
  static constexpr float kArriveDistance = 0.01f;

  // --- designer fields: the two legs of a burst flight, in seconds ---
  float t1 = 0.6f;
  float t2 = 0.2f;

  glm::vec3 _startPos1{0.0f};
  glm::vec3 _endPos{0.0f};
  glm::vec3 _v_middle{0.0f};
  // Told when a burst flight ends.
  std::function<void(CoinComponent*)> callBack;

  // The outward flight.
  engine::Weak<engine::Node> endNode;
  const engine::Camera* uiCamera = nullptr;
  bool isOut = false;
  float speed = 0.0f;

  // The legs of a burst flight of `T` seconds in all.
  void SetFlyParam(float T);
  // Flies to where `target` stands now; `index` is not used.
  void InitAnimation(engine::Node* target, int index, std::function<void(CoinComponent*)> callBack);
  // Heads for `endNode` as the main camera sees it, at `speed` canvas units per second; `camera` is the
  // camera of the canvas the coin flies in.
  void MoveOut(engine::Node* endNode, const engine::Camera* camera, float speed);
  // Where `target` stands on the screen, as a point of the coin's parent rectangle.
  bool OutTarget(const engine::Node& target, glm::vec2& local) const;

  void Update() override;
  void RecycleNode() override;
  void Fields(engine::FieldVisitor& v) override;
};
