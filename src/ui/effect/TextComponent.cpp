/*
 * Plays a floating text in two phases driven by Update: the scale grows to 1, then the text rises
 * and fades together. Both ShowMove overloads end in StartMove, which resets colour, scale and
 * offset, since a pooled text comes back faded and risen from its last run. Once the alpha is used
 * up, the node recycles itself.
 */
#include "ui/effect/TextComponent.h"

#include "core/pool/NodePoolManager.h"
#include "platform/camera.h"
#include "platform/loop.h"
#include "platform/math.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(TextComponent)

void TextComponent::Fields(engine::FieldVisitor& v) {
  AbstractPool::Fields(v);
  v.Field("MoveNode", MoveNode);
}

void TextComponent::Awake() {
  AbstractPool::Awake();
  lb = node()->GetComponentInChildren<engine::Text>(true);
  if (!lb) ErrLog("no Text under the floating text; it rises and fades unseen");
  if (!MoveNode) MoveNode = node();
  color = currentColor = lb ? lb->color() : glm::vec4(1.0f);
}

void TextComponent::SetText(std::string text) {
  if (lb) lb->SetText(std::move(text));
}

void TextComponent::ShowMove(const glm::vec3& endPos) {
  node()->SetPosition(endPos);
  StartMove();
}

void TextComponent::ShowMove(std::function<glm::vec3()> getFollowPos) {
  GetFollowPos = std::move(getFollowPos);
  if (GetFollowPos) node()->SetPosition(GetFollowPos());
  StartMove();
}

void TextComponent::StartMove() {
  currentColor = color;
  if (lb) lb->SetColor(currentColor);
  if (engine::Camera* camera = engine::Camera::main()) {
    // Square to the view, and rolled as the camera is, so it reads straight on the screen.
    engine::Node* eye = camera->node();
    node()->LookAt(node()->position() + eye->forward());
    glm::vec3 e = node()->eulerAngles();
    e.z = eye->eulerAngles().z;
    node()->SetEulerAngles(e);
  }
  MoveNode->SetLocalScale(glm::vec3(0.0f));
  MoveNode->SetLocalPosition(glm::vec3(0.0f));
  endPosition = {0.0f, 0.5f, 0.0f};
  isStart = true;
}

void TextComponent::Update() {
  if (GetFollowPos) node()->SetPosition(GetFollowPos());
  if (!isStart) return;
  const float dt = engine::Time::deltaTime();
  const float grown = MoveNode->localScale().x;
  // Growth is uniform, so x stands for all three axes. Frames of 0.016 s add 0.08 each, so the
  // 13th reaches 1.04, which the second phase sets back to 1.
  if (grown < 1.0f) {
    MoveNode->SetLocalScale(MoveNode->localScale() + glm::vec3(kGrowRate * dt));
    return;
  }
  // At the default speed of 3 the half unit is covered in about 0.17 s, so the text hangs still
  // for the rest of its fade.
  MoveNode->SetLocalPosition(engine::MoveTowards(MoveNode->localPosition(), endPosition, speed * dt));
  MoveNode->SetLocalScale(glm::vec3(1.0f));
  currentColor.a -= dt;
  if (currentColor.a > 0) {
    if (lb) lb->SetColor(currentColor);
    return;
  }
  isStart = false;
  NodePoolManager::Instance()->RecycleNode(node());
}

void TextComponent::RecycleNode() {
  // Update asks for the position even when no text is playing, so the function is dropped here
  // along with whatever it captured.
  GetFollowPos = nullptr;
  isStart = false;
}
