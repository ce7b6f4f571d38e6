/*
 * Runs a pooled particle effect through one showing: enabling the node plays the particles, then
 * each frame checks either a timer or the particles' own stop to decide when the node is recycled.
 */
#include "gameplay/effect/EffectComponent.h"

#include "core/pool/NodePoolManager.h"
#include "platform/effects.h"
#include "platform/loop.h"
#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(EffectComponent)

void EffectComponent::Fields(engine::FieldVisitor& v) {
  AbstractPool::Fields(v);
  v.Field("endTime", endTime);
}

void EffectComponent::Awake() {
  AbstractPool::Awake();
  effect = node()->GetComponentInChildren<engine::ParticleSystem>(true);
}

void EffectComponent::OnEnable() {
  AbstractPool::OnEnable();
  if (effect) effect->Play();
}

void EffectComponent::Update() {
  if (GetPoolType() == PoolType::None) return;
  if (endTime == 0) {
    // With no particle system nothing could ever report a stop, so the node is recycled at once.
    if (!effect || effect->isStopped()) NodePoolManager::Instance()->RecycleNode(node());
    return;
  }
  currentTime += engine::Time::deltaTime();
  if (currentTime >= endTime) {
    NodePoolManager::Instance()->RecycleNode(node());
    currentTime = 0;
  }
}

}  // namespace K537_Game
