#pragma once
// The game's one badge tree, built on first use with the paths of RedPointConst. Counters set its
// leaves (achievements and tasks ready to collect); badges on buttons listen to its nodes.
#include "core/Singleton.h"
#include "goals/redpoint/RedPointSystem.h"

namespace RedPoint {

class RedPointManager : public Singleton<RedPointManager> {
  TIDY_TYPE_NAME("RedPoint.RedPointManager")

 public:
  RedPointSystem& Tree() { return tree; }

 private:
  friend class Singleton<RedPointManager>;
  RedPointManager() { tree.InitRedPointTreeNode(); }

  RedPointSystem tree;
};

}  // namespace RedPoint
