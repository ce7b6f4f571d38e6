#include "goals/guide/GuideManager.h"

namespace K537_Game {

GuideProgress GuideManager::NextReachable(GuideProgress step) {
  constexpr GuideProgress kReachable[] = {GuideProgress::UnlockFirstLine, GuideProgress::TouchLevel};
  if (step == GuideProgress::None) return step;
  for (GuideProgress candidate : kReachable)
    if (static_cast<int>(candidate) >= static_cast<int>(step)) return candidate;
  return GuideProgress::None;
}

GuideManager::GuideManager()
    : BaseGuideManager({GuideProgress::UnlockFirstLine, GuideProgress::TouchLevel, GuideProgress::Collect,
                        GuideProgress::End}) {
  // The tutorial moves only through UnlockFirstLine and TouchLevel to None. A save holding any other
  // step (a listed one nothing moves to, like Collect or End, or one from another build) would keep
  // the tutorial running for good and the unlock offers held back: it moves on to the next step that
  // can be reached, by number.
  const GuideProgress saved = guideProgress();
  const GuideProgress reachable = NextReachable(saved);
  if (reachable != saved) {
    BaseGuideManager::WarnLog("saved step " + engine::EnumName(saved) + " cannot be reached by the tutorial; it moves on to " +
                              engine::EnumName(reachable));
    guideData.SetValue(reachable);
  }
}

}  // namespace K537_Game
