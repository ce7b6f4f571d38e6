/*
 * Answers the start question from the callback alone and forwards the rest to the wrapped world,
 * with a neutral answer when either is absent.
 */
#include "extras/fly/FlyCountdownGate.h"

namespace FlyGold {

FlyCountdownGate::FlyCountdownGate(IFlyInterface* world, std::function<bool()> hold)
    : world(world), hold(std::move(hold)) {}

bool FlyCountdownGate::IsFlyStart() { return hold && hold(); }

float FlyCountdownGate::GetFlyBuffTime(FlyRewardType type) { return world ? world->GetFlyBuffTime(type) : 0; }

float FlyCountdownGate::GetFlyRatio(FlyRewardType type) { return world ? world->GetFlyRatio(type) : 0; }

bool FlyCountdownGate::IsIteMax() {
  auto* compound = dynamic_cast<ICompoundFlyInterface*>(world);
  // No slot support, or a null world, reads as full, so AddItem stays out of the draw.
  return !compound || compound->IsIteMax();
}

bool FlyCountdownGate::AddMaxItem() {
  auto* compound = dynamic_cast<ICompoundFlyInterface*>(world);
  return compound && compound->AddMaxItem();
}

}  // namespace FlyGold
