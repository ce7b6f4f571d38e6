#pragma once
// The game's tutorial: lead the hero to the first employ house, then to hiring its first worker;
// after that (progress None) the tutorial is over for good. The hero's guide machine moves the
// progress; the unlock offers other than the employ house's wait until it is over.
#include "core/Singleton.h"
#include "goals/guide/BaseGuideManager.h"

namespace K537_Game {

class GuideManager : public Singleton<GuideManager>, public BaseGuideManager {
  TIDY_TYPE_NAME("K537_Game.GuideManager")

 public:
  // Nothing runs per frame: the steps are moved by what the player does.
  void OnUpdate() override {}
  // Any step, backwards too: None ends the tutorial although it is the lowest.
  void SetNextGuide(GuideProgress next) override { SaveProgress(next); }

  bool IsGuideOver() const { return guideProgress() == GuideProgress::None; }

  // The first step at or after `step` (by number) that the tutorial moves through; None past them.
  static GuideProgress NextReachable(GuideProgress step);

 private:
  friend class Singleton<GuideManager>;
  GuideManager();
};

}  // namespace K537_Game
