/*
 * Moves a pooled coin in one of two ways. InitAnimation hands the flight to a tween sequence and
 * reports the landing through callBack, leaving the recycling to its caller. MoveOut only stores a
 * target and a speed; Update then does the flying and recycles the coin itself. SetFlyParam has to
 * come before InitAnimation, which reads t1 and t2 while building the sequence.
 */
#include "ui/effect/CoinComponent.h"

#include "core/pool/NodePoolManager.h"
#include "platform/loop.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/tween.h"
#include "platform/ui.h"

TIDY_REGISTER_COMPONENT(CoinComponent)

void CoinComponent::Fields(engine::FieldVisitor& v) {
  AbstractPool::Fields(v);
  v.Field("t1", t1);
  v.Field("t2", t2);
}

void CoinComponent::SetFlyParam(float T) {
  // Splits the time 70 to 30: a T of 0.5 gives 0.35 s to scatter and 0.15 s to converge.
  t1 = 0.7f * T;
  t2 = 0.3f * T;
}

void CoinComponent::InitAnimation(engine::Node* target, int /*index*/, std::function<void(CoinComponent*)> back) {
  engine::Node* n = node();
  _startPos1 = n->position();
  // The end is where the counter stands now; a header that moves later does not drag the coins.
  _endPos = target ? target->position() : _startPos1;
  callBack = std::move(back);
  // Drawn over the coins that started before it.
  n->SetAsLastSibling();
  const int a = engine::Random::Range(-200, 250);
  const int b = engine::Random::Range(50, 250);
  _v_middle = n->TransformPoint(glm::vec3(static_cast<float>(a), static_cast<float>(b), 0.0f));
  engine::Sequence flight = engine::Tweens::NewSequence();
  flight.Append(engine::Tweens::Move(n, _v_middle, t1)).Append(engine::Tweens::Move(n, _endPos, t2));
  flight.OnComplete([this] {
    // Taken out of the member first, so a callback that leads to RecycleNode, which clears
    // callBack, does not destroy the function that is running.
    auto done = std::move(callBack);
    callBack = nullptr;
    if (done) done(this);
  });
}

void CoinComponent::MoveOut(engine::Node* target, const engine::Camera* camera, float unitsPerSecond) {
  endNode = engine::Weak<engine::Node>(target);
  uiCamera = camera;
  speed = unitsPerSecond;
  isOut = true;
}

bool CoinComponent::OutTarget(const engine::Node& target, glm::vec2& local) const {
  const engine::Camera* main = engine::Camera::main();
  engine::Node* parent = node()->parent();
  auto* rect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!main || !rect) return false;
  const glm::vec3 screen = main->WorldToScreenPoint(target.position());
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, glm::vec2(screen), uiCamera, local);
}

void CoinComponent::Update() {
  if (!isOut) return;
  engine::Node* target = endNode.Get();
  glm::vec2 l(0.0f);
  // A pad that left the scene (or a coin that left its canvas) has nowhere to go: home at once.
  if (!target || !OutTarget(*target, l)) {
    isOut = false;
    NodePoolManager::Instance()->RecycleNode(node());
    return;
  }
  const glm::vec3 aim(l, 0.0f);
  // MoveTowards does not overshoot, so the last step lands on the aim itself and the distance test
  // below passes even at high speed.
  const glm::vec3 p = engine::MoveTowards(node()->localPosition(), aim, speed * engine::Time::deltaTime());
  node()->SetLocalPosition(p);
  if (glm::distance(p, aim) < kArriveDistance) {
    isOut = false;
    NodePoolManager::Instance()->RecycleNode(node());
  }
}

void CoinComponent::RecycleNode() {
  // A burst flight still running would go on moving a node that the pool may already have lent out
  // again.
  engine::Tweens::Kill(node());
  isOut = false;
  callBack = nullptr;
  endNode = engine::Weak<engine::Node>();
}
