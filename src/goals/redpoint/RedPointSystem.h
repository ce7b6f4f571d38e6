#pragma once
// The badge tree addressed by dotted paths ("Main.Mail.System"). The root is never addressed itself.
//
//   RedPointSystem tree;
//   tree.InitRedPointTreeNode();
//   tree.SetRedPointNodeCallBack("Main", [](RedPointNode* n) { badge.Show(n->pointNum); });
//   tree.SetInvoke("Main.Task", 2);    // "Main" now counts 2
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/LogClass.h"
#include "goals/redpoint/RedPointNode.h"

namespace RedPoint {

class RedPointSystem : public LogClass {
  TIDY_TYPE_NAME("RedPoint.RedPointSystem")

 public:
  std::unique_ptr<RedPointNode> mRootNode;
  std::vector<std::string> lstRedPointTreeList;

  // The list holds the paths of RedPointConst; the tree is built by InitRedPointTreeNode.
  RedPointSystem();

  void InitRedPointTreeNode();
  // Replaces the node's earlier callback; an empty one detaches it.
  void SetRedPointNodeCallBack(std::string_view strNode, OnPointNumChange callBack);
  void SetInvoke(std::string_view strNode, int rpNum);
  // Takes the node and its subtree out of the tree; its ancestors lose its count at once.
  bool RemoveRedPointNode(std::string_view strNode);

  // nullptr (logged) for a path that names no node, and for the root's own name.
  RedPointNode* FindNode(std::string_view strNode) const;
  int GetPointNum(std::string_view strNode) const;
};

}  // namespace RedPoint
