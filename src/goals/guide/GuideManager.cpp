#include "goals/guide/GuideManager.h"

namespace K537_Game {

GuideManager::GuideManager()
    : BaseGuideManager({GuideProgress::UnlockFirstLine, GuideProgress::TouchLevel, GuideProgress::Collect,
                        GuideProgress::End}) {
  // A save can only hold a step this game never moves to by damage or from another build. Nothing
  // would ever move it on, and the unlock offers would stay held back for good: start the tutorial
  // again instead, which steps straight through what the player has already done.
  const GuideProgress saved = guideProgress();
  if (saved != GuideProgress::None && !GetGuide(saved)) {
    BaseGuideManager::WarnLog("saved step " + engine::EnumName(saved) + " is not part of the tutorial; it starts again at " +
                              engine::EnumName(listedSteps.front()));
    guideData.SetValue(listedSteps.front());
  }
}

}  // namespace K537_Game
