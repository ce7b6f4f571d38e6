#pragma once
// One listed step of the tutorial and whether the player has done it, kept across restarts
// ("Guide_UnlockFirstLine_isComplete").
#include "core/save/SaveBoolData.h"
#include "goals/guide/GuideProgress.h"

namespace K537_Game {

class Guide {
 public:
  explicit Guide(GuideProgress step);

  GuideProgress guideProgress() const { return step; }
  bool IsComplete() const { return isComplete.Data(); }
  void SetComplete(bool complete) { isComplete.SetValue(complete); }

 private:
  GuideProgress step;
  SaveBoolData isComplete;
};

}  // namespace K537_Game
