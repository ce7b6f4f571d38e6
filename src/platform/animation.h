#pragma once
// Animation facility: a small procedural animator for the characters.
//
//   animator->SetInteger("State", 1);   // 0 stand, 1 walk
//   animator->speed = moveSpeed;        // playback speed
//
// The animator moves a model node (its "model" field; by default its first child, or its own node
// when it has none) around the pose that node had when the animator started:
//   State 0, stand: a slow breathing bob and a slight chest swell;
//   State 1, walk:  a quick double-bounce per stride, a side-to-side sway, and, when the model has
//                   limb nodes (by default "LeftArm", "RightArm", "LeftLeg", "RightLeg" below it),
//                   arms and legs swinging in opposition.
// Any other state value holds the rest pose. Switching states blends over `blendTime`, so a stop is
// never a snap. Playback follows scaled game time times `speed`; a speed of 0 freezes the pose.
// Disabling the animator puts the model back at rest.
// Implemented in platform/animation/*.cpp.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene.h"

namespace engine {

class Animator : public Component {
  TIDY_COMPONENT("Animator")

 public:
  enum StateValue { kStand = 0, kWalk = 1 };

  // --- designer fields ---
  float speed = 1.0f;          // playback speed (the characters set their move speed here)
  Node* model = nullptr;       // the node that moves; see above for the default
  float breathsPerSecond = 0.4f;
  float breathHeight = 0.03f;  // metres the model rises at the top of a breath
  float stridesPerSecond = 0.35f;  // at speed 1; one stride is two steps
  float stepHeight = 0.08f;    // metres of bounce per step
  float swayDegrees = 4.0f;    // side roll per stride
  float limbSwingDegrees = 35.0f;
  float blendTime = 0.15f;     // seconds to cross from one state to the next
  std::vector<std::string> limbPaths = {"LeftArm", "RightArm", "LeftLeg", "RightLeg"};

  // Integer parameters by name ("State" drives the motion); an unknown name reads 0.
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Where the cycles stand (seconds of playback), for anyone who wants to sync to the walk.
  float playbackTime() const { return playback_; }
  Node* modelNode() const { return model_.Get(); }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  struct Limb {
    Weak<Node> node;
    glm::quat rest;
    float side;  // +1 or -1: left and right swing in opposition, arms against legs
  };
  void Bind();
  void Pose(float standWeight, float walkWeight);
  void RestorePose();

  std::vector<std::pair<std::string, int>> ints_;
  Weak<Node> model_;
  bool bound_ = false;
  glm::vec3 restPosition_{0};
  glm::quat restRotation_{1, 0, 0, 0};
  glm::vec3 restScale_{1};
  std::vector<Limb> limbs_;
  float playback_ = 0;
  float walkWeight_ = 0;   // 0 standing, 1 walking, in between while blending
  float otherWeight_ = 0;  // towards rest for states it does not know
};

}  // namespace engine
