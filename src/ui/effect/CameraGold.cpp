/*
 * Looks up a particle effect under its node once, in Awake, and replays it on each ShowGoldEffect
 * event; with none found the event does nothing.
 */
#include "ui/effect/CameraGold.h"

#include "platform/effects.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(CameraGold)

void CameraGold::Awake() {
  BaseMonBehaviour::Awake();
  particle = node()->GetComponentInChildren<engine::ParticleSystem>(true);
  if (!particle) WarnLog("no particle effect under the camera's gold shower; it shows nothing");
  RegEvent(EventEnum::ShowGoldEffect, [this] {
    if (particle) particle->Play();
  });
}
