/*
 * Keeps the saved tutorial step and a completion flag for each listed step. The two are
 * independent: setting a flag does not move the progress, and moving the progress sets no flag.
 */
#include "goals/guide/BaseGuideManager.h"

#include <cassert>

#include "core/events/EventManager.h"

namespace K537_Game {

namespace {

// Where asserts are compiled out, an empty list starts the game at None.
GuideProgress FirstStep(const std::vector<GuideProgress>& steps) {
  assert(!steps.empty() && "a guide manager lists at least one step");
  return steps.empty() ? GuideProgress::None : steps.front();
}

}  // namespace

// FirstStep reads the member, not the moved-from parameter, so listedSteps must stay declared
// before guideData.
BaseGuideManager::BaseGuideManager(std::vector<GuideProgress> steps)
    : listedSteps(std::move(steps)), guideData(kProgressKey, FirstStep(listedSteps)) {
  for (GuideProgress step : listedSteps) guideDict.try_emplace(step, std::make_unique<Guide>(step));
}

Guide* BaseGuideManager::GetGuide(GuideProgress step) const {
  auto it = guideDict.find(step);
  return it == guideDict.end() ? nullptr : it->second.get();
}

bool BaseGuideManager::isComplete() const {
  const Guide* guide = GetGuide(guideProgress());
  return guide && guide->IsComplete();
}

void BaseGuideManager::SetComplete(GuideProgress step, bool complete) {
  Guide* guide = GetGuide(step);
  if (!guide) {
    WarnLog("SetComplete: " + engine::EnumName(step) + " is not a listed step; it has no flag");
    return;
  }
  guide->SetComplete(complete);
}

// Compares by enum number, so None, the lowest, can never be reached this way.
void BaseGuideManager::SetNextGuide(GuideProgress next) {
  if (guideProgress() < next) SaveProgress(next);
}

// Stored before the event, so listeners already read the new step.
void BaseGuideManager::SaveProgress(GuideProgress next) {
  guideData.SetValue(next);
  EventManager::Instance().EmitEvent(EventEnum::Guide_RefreshFactory);
}

}  // namespace K537_Game
