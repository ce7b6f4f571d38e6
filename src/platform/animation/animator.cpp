/*
 * Moves a model node and its limbs around a rest pose with sine waves. Bind captures that pose
 * once; each Update then advances the playback clock, eases the state weights and hands them to
 * Pose, which computes every transform afresh from the rest values, so no error builds up over
 * frames. Disabling writes the rest pose back but keeps the clock and weights, so the motion later
 * resumes where it stood.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/animation.h"
#include "platform/loop.h"
#include "platform/resources.h"

namespace engine {

TIDY_REGISTER_COMPONENT(Animator)

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr std::string_view kStateParameter = "State";

// Lands exactly on the target once it is within one step, so a weight cannot overshoot or jitter
// around it.
float MoveTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

void Animator::SetInteger(std::string_view name, int value) {
  for (auto& [n, v] : ints_)
    if (n == name) {
      v = value;
      return;
    }
  ints_.emplace_back(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
  for (const auto& [n, v] : ints_)
    if (n == name) return v;
  // Zero equals kStand, so an animator whose state was never set stands.
  return 0;
}

void Animator::Bind() {
  Node* m = model;
  if (!m && node()) m = node()->childCount() > 0 ? node()->child(0) : node();
  model_ = Weak<Node>(m);
  limbs_.clear();
  if (m) {
    restPosition_ = m->localPosition();
    restRotation_ = m->localRotation();
    restScale_ = m->localScale();
    for (std::size_t i = 0; i < limbPaths.size(); ++i) {
      Node* limb = m->Find(limbPaths[i]);
      if (!limb) continue;
      // Left and right swing in opposition; an arm swings against the leg of its side.
      bool left = limbPaths[i].find("Left") != std::string::npos || limbPaths[i].find("left") != std::string::npos;
      bool arm = limbPaths[i].find("Arm") != std::string::npos || limbPaths[i].find("arm") != std::string::npos;
      // LeftArm gives 1 * -1 = -1 and RightLeg gives -1 * 1 = -1, so those two swing together,
      // against RightArm and LeftLeg at +1.
      float side = (left ? 1.0f : -1.0f) * (arm ? -1.0f : 1.0f);
      limbs_.push_back({Weak<Node>(limb), limb->localRotation(), side});
    }
  }
  bound_ = true;
}

void Animator::Start() {
  if (!bound_) Bind();
}

void Animator::Update() {
  if (!bound_) Bind();
  // A negative speed counts as 0: playback can stop but not run backwards.
  float dt = Time::deltaTime() * std::max(speed, 0.0f);
  playback_ += dt;
  int state = GetInteger(kStateParameter);
  float walkTarget = state == kWalk ? 1.0f : 0.0f;
  float otherTarget = (state != kWalk && state != kStand) ? 1.0f : 0.0f;
  // Blending runs on game time, not playback: a walker stopped by speed 0 still settles.
  float step = blendTime > 0 ? Time::deltaTime() / blendTime : 1.0f;
  walkWeight_ = MoveTowards(walkWeight_, walkTarget, step);
  otherWeight_ = MoveTowards(otherWeight_, otherTarget, step);
  // Standing gets what the other two weights leave. Going from walking to an unknown state, one
  // falls as fast as the other rises, so standing stays near 0 and no breathing shows through.
  float standWeight = std::max(0.0f, 1.0f - walkWeight_ - otherWeight_);
  Pose(standWeight, walkWeight_);
}

void Animator::Pose(float standWeight, float walkWeight) {
  Node* m = model_.Get();
  if (!m) return;
  float breath = std::sin(kTau * breathsPerSecond * playback_);
  float stride = kTau * stridesPerSecond * playback_;
  // Two steps per stride: the body is lowest as each foot lands.
  float bounce = std::abs(std::sin(stride));
  // The breath is shifted from -1..1 to 0..1, so the model rises by at most breathHeight and does
  // not sink below its rest height.
  float rise = standWeight * breathHeight * (0.5f + 0.5f * breath) + walkWeight * stepHeight * bounce;
  float roll = walkWeight * swayDegrees * std::sin(stride);
  float pitch = walkWeight * 3.0f;  // leaning into the walk
  float swell = 1.0f + standWeight * 0.015f * breath;

  m->SetLocalPosition(restPosition_ + glm::vec3(0, rise, 0));
  glm::quat sway = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) * glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
  m->SetLocalRotation(restRotation_ * sway);
  m->SetLocalScale(restScale_ * glm::vec3(1, swell, 1));
  float swing = walkWeight * limbSwingDegrees * std::sin(stride);
  for (const Limb& limb : limbs_)
    if (Node* n = limb.node.Get())
      n->SetLocalRotation(limb.rest * glm::angleAxis(glm::radians(swing * limb.side), glm::vec3(1, 0, 0)));
}

void Animator::RestorePose() {
  Node* m = model_.Get();
  if (!bound_ || !m) return;
  m->SetLocalPosition(restPosition_);
  m->SetLocalRotation(restRotation_);
  m->SetLocalScale(restScale_);
  for (const Limb& limb : limbs_)
    if (Node* n = limb.node.Get()) n->SetLocalRotation(limb.rest);
}

void Animator::OnDisable() { RestorePose(); }

void Animator::Fields(FieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("model", model);
  v.Field("breathsPerSecond", breathsPerSecond);
  v.Field("breathHeight", breathHeight);
  v.Field("stridesPerSecond", stridesPerSecond);
  v.Field("stepHeight", stepHeight);
  v.Field("swayDegrees", swayDegrees);
  v.Field("limbSwingDegrees", limbSwingDegrees);
  v.Field("blendTime", blendTime);
  v.Field("limbPaths", limbPaths);
  int state = GetInteger(kStateParameter);
  v.Field("State", state);
  // The visitor works on a local copy, so the value goes back through SetInteger in case it was
  // changed; this also creates the parameter when it was missing.
  SetInteger(kStateParameter, state);
}

}  // namespace engine
