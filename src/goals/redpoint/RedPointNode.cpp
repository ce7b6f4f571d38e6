/*
 * Passes a leaf's new count up the parent chain, each ancestor re-adding its direct children.
 */
#include "goals/redpoint/RedPointNode.h"

namespace RedPoint {

void RedPointNode::SetRedPointNum(int rpNum) {
  if (!dicChilds.empty()) {
    ErrLog("Only Can Set Leaf Node!");
    return;
  }
  pointNum = rpNum;
  // Runs before the ancestors are re-added, so the callback still sees their old sums.
  NotifyPointNumChange();
  if (parent) parent->ChangePredPointNum();
}

void RedPointNode::ChangePredPointNum() {
  int sum = 0;
  for (const auto& [name, child] : dicChilds) sum += child->pointNum;
  if (sum != pointNum) {
    pointNum = sum;
    NotifyPointNumChange();
  }
  if (parent) parent->ChangePredPointNum();
}

void RedPointNode::NotifyPointNumChange() {
  if (numChangeFunc) numChangeFunc(this);
}

}  // namespace RedPoint
