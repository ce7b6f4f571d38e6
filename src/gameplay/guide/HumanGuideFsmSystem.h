#pragma once
// The hero's guide line: which target the line on the ground leads to. A full bag leads to the
// trash can; the tutorial's first steps lead to the employ house's pad and then to its panel, while
// the wallet can pay for what the step asks. The machine also moves the tutorial on when the step it
// asks for is already done (a save from before the tutorial, a worker hired some other way).
#include <memory>

#include "core/fsm/FsmSystem.h"
#include "gameplay/guide/IHumanGuideInter.h"
#include "goals/guide/GuideProgress.h"

namespace K537_Game {

class WorldInfo;

class HumanGuideFsmSystem : public FsmSystem<GuideProgress> {
  TIDY_TYPE_NAME("K537_Game.HumanGuideFsmSystem")

 public:
  explicit HumanGuideFsmSystem(IHumanGuideInter* hero) : iHumanGuideInter(hero) {}

  // None, trash can, employ house, hire; starting in None.
  static std::unique_ptr<HumanGuideFsmSystem> CreateHumanGuideFsmSystem(IHumanGuideInter* hero);

  IHumanGuideInter* Hero() const { return iHumanGuideInter; }

  // Leaves the guiding state, if any (its line and the can's highlight go): the hero's body is going
  // back to its pool or being replaced.
  void Stop() { TransferState(GuideProgress::None); }

 protected:
  bool CheckTransferState(GuideProgress& id) override;

 private:
  // The world the tutorial is about: the highest one unlocked; nullptr when none is.
  static WorldInfo* TutorialWorld();
  static bool WalletHolds(double gold);

  IHumanGuideInter* iHumanGuideInter;
};

}  // namespace K537_Game
