/*
 * Starts a one-shot timer on every enable and drops it on recycling or destruction, so at most one
 * timer is held at a time.
 */
#include "ui/effect/MoneyComponent.h"

#include "core/pool/NodePoolManager.h"
#include "core/timer/TimerManager.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(MoneyComponent)

void MoneyComponent::OnEnable() {
  AbstractPool::OnEnable();
  // A timer left from an earlier showing would cut this one short.
  StopTimer();
  time = TimerManager::Instance().CreateTimer(
      kLifeTime, [this] { NodePoolManager::Instance()->RecycleNode(node()); }, TimerType::Once);
}

void MoneyComponent::OnDestroy() {
  // The timer's callback points at this component.
  StopTimer();
  AbstractPool::OnDestroy();
}

void MoneyComponent::StopTimer() {
  if (!time) return;
  time->StopTime();
  TimerManager::Instance().RemoveTimeInfo(*time);
  time.reset();
}
