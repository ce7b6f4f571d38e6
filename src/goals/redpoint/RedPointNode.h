#pragma once
// One badge of the tree. Leaves hold a count set from outside; an inner node holds the sum of its
// children. The node's one callback hears of every change of its count.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/LogClass.h"

namespace RedPoint {

class RedPointNode;
using OnPointNumChange = std::function<void(RedPointNode*)>;

class RedPointNode : public LogClass {
  TIDY_TYPE_NAME("RedPoint.RedPointNode")

 public:
  std::string nodeName;
  int pointNum = 0;
  RedPointNode* parent = nullptr;
  OnPointNumChange numChangeFunc;
  std::map<std::string, std::unique_ptr<RedPointNode>, std::less<>> dicChilds;

  // Leaves only: stores the count, tells this node's callback (also for an unchanged count), then
  // recomputes every ancestor.
  void SetRedPointNum(int rpNum);
  // Sum of the children; the callback is told only when the sum moved. Always goes on to the parent.
  void ChangePredPointNum();
  void NotifyPointNumChange();
};

}  // namespace RedPoint
