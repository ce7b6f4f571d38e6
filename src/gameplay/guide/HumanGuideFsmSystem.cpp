/*
 * Chooses where the hero's guide line leads. The factory adds the four states and starts in None;
 * each check then looks at the tutorial's progress first and at the bag second, and reports
 * whether the chosen state differs from the current one. The check also has a side effect: it
 * advances the tutorial in GuideManager when a step is already done.
 */
#include "gameplay/guide/HumanGuideFsmSystem.h"

#include <algorithm>
#include <limits>

#include "gameplay/guide/HumanGuideGuideEmployHouseState.h"
#include "gameplay/guide/HumanGuideGuideHireState.h"
#include "gameplay/guide/HumanGuideGuideTranCanState.h"
#include "gameplay/guide/HumanGuideNoneState.h"
#include "goals/guide/GuideManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"

namespace K537_Game {

std::unique_ptr<HumanGuideFsmSystem> HumanGuideFsmSystem::CreateHumanGuideFsmSystem(IHumanGuideInter* hero) {
  auto fsm = std::make_unique<HumanGuideFsmSystem>(hero);
  fsm->Add(std::make_shared<HumanGuideNoneState>(fsm.get()));
  fsm->Add(std::make_shared<HumanGuideGuideTranCanState>(fsm.get()));
  fsm->Add(std::make_shared<HumanGuideGuideEmployHouseState>(fsm.get()));
  fsm->Add(std::make_shared<HumanGuideGuideHireState>(fsm.get()));
  fsm->Enable(GuideProgress::None);
  return fsm;
}

WorldInfo* HumanGuideFsmSystem::TutorialWorld() { return WorldManager::Instance().CurrentUnlockWorldInfo(); }

bool HumanGuideFsmSystem::WalletHolds(double gold) {
  return PlayerInfo::PlayerManager::Instance().GoldInterface().CheckEnoughCount(PrizeType::Gold, gold, false);
}

bool HumanGuideFsmSystem::CheckTransferState(GuideProgress& id) {
  id = Id();
  GuideManager& guide = GuideManager::Instance();

  // The tutorial's steps come first: their line may replace the full bag's, never the other way round.
  if (guide.guideProgress() == GuideProgress::UnlockFirstLine) {
    if (WorldInfo* world = TutorialWorld()) {
      EmployHouse& house = world->GetEmployHouse();
      if (house.IsUnlock()) {
        // Only the progress moves here, not the state. A machine still in UnlockFirstLine sees the
        // mismatch in the switch below and drops to None, and a later check can enter TouchLevel.
        guide.SetNextGuide(GuideProgress::TouchLevel);
      } else if (WalletHolds(house.GetUnlockCost())) {
        id = GuideProgress::UnlockFirstLine;
        // Returning before the switch keeps a full bag from taking the line while this step can be
        // paid for.
        return id != Id();
      }
    }
  } else if (guide.guideProgress() == GuideProgress::TouchLevel) {
    if (WorldInfo* world = TutorialWorld()) {
      const auto& workers = world->GetEmployHouse().HireCharacterInfos();
      const bool anyHired = std::any_of(workers.begin(), workers.end(), [](const auto& w) { return w && w->IsUnlock(); });
      if (anyHired) {
        guide.SetNextGuide(GuideProgress::None);
      } else {
        // Infinity gives way to any real cost: workers at 30, 10 and 20 leave 10, the amount the
        // wallet is then asked for.
        double cheapest = std::numeric_limits<double>::infinity();
        for (const auto& worker : workers)
          if (worker) cheapest = std::min(cheapest, worker->GetUnlockCost());
        if (!workers.empty() && WalletHolds(cheapest)) {
          id = GuideProgress::TouchLevel;
          return id != Id();
        }
      }
    }
  }

  // Read again because the branches above may have just moved the progress on.
  const GuideProgress progress = guide.guideProgress();
  switch (Id()) {
    case GuideProgress::None:
      if (iHumanGuideInter->BagCapacityIsMax()) id = GuideProgress::Collect;
      break;
    case GuideProgress::UnlockFirstLine:
    case GuideProgress::TouchLevel:
      if (progress != Id()) id = GuideProgress::None;
      break;
    case GuideProgress::Collect:
      if (!iHumanGuideInter->BagCapacityIsMax()) id = GuideProgress::None;
      break;
    default:
      break;
  }
  return id != Id();
}

}  // namespace K537_Game
