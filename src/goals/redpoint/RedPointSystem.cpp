/*
 * Builds the tree from a flat path list, then resolves dotted paths to nodes. The constructor only
 * fills the list; InitRedPointTreeNode must run before anything is looked up, and the list can
 * still be changed between the two. Writing a count goes through FindNode to the leaf, whose own
 * code updates the ancestors.
 */
#include "goals/redpoint/RedPointSystem.h"

#include "goals/redpoint/RedPointConst.h"

namespace RedPoint {

namespace {

// An empty path gives one empty part, so callers may use front() unchecked; "Main.Mail.System"
// gives three parts.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    parts.push_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

RedPointSystem::RedPointSystem() {
  for (std::string_view path : RedPointConst::all) lstRedPointTreeList.emplace_back(path);
}

void RedPointSystem::InitRedPointTreeNode() {
  // Building again drops the old tree with its counts and callbacks; node pointers from FindNode
  // then dangle.
  mRootNode = std::make_unique<RedPointNode>();
  mRootNode->nodeName = lstRedPointTreeList.empty() ? std::string(RedPointConst::main) : lstRedPointTreeList.front();
  for (const std::string& path : lstRedPointTreeList) {
    const std::vector<std::string_view> parts = Split(path);
    if (parts.front() != mRootNode->nodeName) {
      ErrLog("RedPointTree Root Node Error:" + std::string(parts.front()));
      continue;
    }
    RedPointNode* node = mRootNode.get();
    for (std::size_t i = 1; i < parts.size(); ++i) {
      // Paths share nodes: after "Main.Mail", the path "Main.Mail.System" finds Mail and adds only
      // System. A missing middle node is made too, so a child may be listed before its parent.
      auto it = node->dicChilds.find(parts[i]);
      if (it == node->dicChilds.end()) {
        auto child = std::make_unique<RedPointNode>();
        child->nodeName = std::string(parts[i]);
        child->parent = node;
        it = node->dicChilds.emplace(child->nodeName, std::move(child)).first;
      }
      node = it->second.get();
    }
  }
}

RedPointNode* RedPointSystem::FindNode(std::string_view strNode) const {
  if (!mRootNode) {
    ErrLog("the tree is not built (InitRedPointTreeNode)");
    return nullptr;
  }
  const std::vector<std::string_view> parts = Split(strNode);
  if (parts.size() == 1) {
    if (parts.front() != mRootNode->nodeName) ErrLog("Get Wrong Root Node! current is " + std::string(parts.front()));
    return nullptr;
  }
  RedPointNode* node = mRootNode.get();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    auto it = node->dicChilds.find(parts[i]);
    if (it == node->dicChilds.end()) {
      ErrLog("Does Not Contains Child Node:" + std::string(parts[i]));
      return nullptr;
    }
    node = it->second.get();
  }
  return node;
}

void RedPointSystem::SetRedPointNodeCallBack(std::string_view strNode, OnPointNumChange callBack) {
  if (RedPointNode* node = FindNode(strNode)) node->numChangeFunc = std::move(callBack);
}

void RedPointSystem::SetInvoke(std::string_view strNode, int rpNum) {
  if (RedPointNode* node = FindNode(strNode)) node->SetRedPointNum(rpNum);
}

bool RedPointSystem::RemoveRedPointNode(std::string_view strNode) {
  RedPointNode* node = FindNode(strNode);
  if (!node || !node->parent) return false;
  RedPointNode* parent = node->parent;
  // The node goes before its parent is recomputed, so the sum no longer holds it.
  parent->dicChilds.erase(node->nodeName);
  // With its last child gone the parent sums to 0 and takes counts as a leaf from then on.
  parent->ChangePredPointNum();
  return true;
}

int RedPointSystem::GetPointNum(std::string_view strNode) const {
  // FindNode gives nullptr for the root, so its total is read here.
  if (mRootNode && strNode == mRootNode->nodeName) return mRootNode->pointNum;
  const RedPointNode* node = FindNode(strNode);
  return node ? node->pointNum : 0;
}

}  // namespace RedPoint
