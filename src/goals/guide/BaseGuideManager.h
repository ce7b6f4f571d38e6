#pragma once
// The tutorial's state: one persistent progress value ("GuideInfo", the step the player is in) and a
// completion flag per listed step. A game's guide manager lists its steps; the first one is where a
// fresh game starts. Other modules only read the progress: while it is not None the tutorial runs.
#include <map>
#include <memory>
#include <vector>

#include "core/LogClass.h"
#include "core/save/SaveEnumData.h"
#include "goals/guide/Guide.h"
#include "goals/guide/GuideProgress.h"

namespace K537_Game {

class BaseGuideManager : public LogClass {
  TIDY_TYPE_NAME("K537_Game.BaseGuideManager")

 public:
  static constexpr const char* kProgressKey = "GuideInfo";

  ~BaseGuideManager() override = default;

  GuideProgress guideProgress() const { return guideData.Data(); }
  // The flag of the step the progress is at; false when that step is not listed.
  bool isComplete() const;

  // nullptr for a step that is not listed.
  Guide* GetGuide(GuideProgress step) const;
  void SetComplete(GuideProgress step) { SetComplete(step, true); }
  // A step that is not listed has no flag: a warning, and nothing is stored.
  void SetComplete(GuideProgress step, bool complete);

  virtual void OnUpdate() = 0;
  // Moves the progress forward only: a step at or below the current one changes nothing. On a move
  // the progress is saved and Guide_RefreshFactory tells the listeners.
  virtual void SetNextGuide(GuideProgress next);

  const std::vector<GuideProgress>& ListedSteps() const { return listedSteps; }

 protected:
  // `steps` must not be empty: the first is the progress of a fresh game.
  explicit BaseGuideManager(std::vector<GuideProgress> steps);

  // Saves `next` and emits Guide_RefreshFactory, whatever the current progress.
  void SaveProgress(GuideProgress next);

  std::vector<GuideProgress> listedSteps;
  SaveEnumData<GuideProgress> guideData;
  std::map<GuideProgress, std::unique_ptr<Guide>> guideDict;
};

}  // namespace K537_Game
