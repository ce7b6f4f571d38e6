/*
 * Turns dotted paths into a tree of badge nodes, then walks the same kind of path down the child
 * maps to reach a node. InitRedPointTreeNode has to run first: until then a lookup logs an error
 * and finds nothing. Counts and callbacks are kept in the nodes, and changes climb through their
 * parent pointers.
 */
#include "goals/redpoint/RedPointSystem.h"

#include "goals/redpoint/RedPointConst.h"

namespace RedPoint {

namespace {

// The part of a dotted path that begins at `start`; `start` moves past it, to npos after the last.
std::string_view NextPart(std::string_view path, std::size_t& start) {
  // "Main.Task" from 0 gives "Main" and moves start to 5; the next call gives "Task" and sets
  // npos, which ends the callers' loops.
  const std::size_t dot = path.find('.', start);
  const std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
  start = dot == std::string_view::npos ? std::string_view::npos : dot + 1;
  return part;
}

}  // namespace

RedPointSystem::RedPointSystem() {
  for (std::string_view path : RedPointConst::all) lstRedPointTreeList.emplace_back(path);
}

void RedPointSystem::InitRedPointTreeNode() {
  // Building again destroys the earlier tree with its counts and callbacks, so node pointers taken
  // before are no longer valid.
  mRootNode = std::make_unique<RedPointNode>();
  mRootNode->nodeName = lstRedPointTreeList.empty() ? std::string(RedPointConst::main) : lstRedPointTreeList.front();
  for (const std::string& path : lstRedPointTreeList) {
    std::size_t start = 0;
    if (const std::string_view root = NextPart(path, start); root != mRootNode->nodeName) {
      ErrLog("RedPointTree Root Node Error:" + std::string(root));
      continue;
    }
    RedPointNode* node = mRootNode.get();
    while (start != std::string_view::npos) {
      const std::string_view part = NextPart(path, start);
      // Paths with a common beginning share nodes: "Main.Mail.Team" reuses the "Mail" that
      // "Main.Mail" created. A missing intermediate part is created on the way.
      auto it = node->dicChilds.find(part);
      if (it == node->dicChilds.end()) {
        auto child = std::make_unique<RedPointNode>();
        child->nodeName = std::string(part);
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
  // Part by part as the path is read: tasks and achievements set their points as play goes on.
  std::size_t start = 0;
  // A path of a single part leaves nothing to walk, so it ends here with nullptr.
  if (const std::string_view root = NextPart(strNode, start); start == std::string_view::npos) {
    if (root != mRootNode->nodeName) ErrLog("Get Wrong Root Node! current is " + std::string(root));
    return nullptr;
  }
  RedPointNode* node = mRootNode.get();
  while (start != std::string_view::npos) {
    const std::string_view part = NextPart(strNode, start);
    auto it = node->dicChilds.find(part);
    if (it == node->dicChilds.end()) {
      ErrLog("Does Not Contains Child Node:" + std::string(part));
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
  // Erasing destroys the node, so its parent has to be read beforehand.
  RedPointNode* parent = node->parent;
  // The node goes before its parent is recomputed, so the sum no longer holds it.
  parent->dicChilds.erase(node->nodeName);
  parent->ChangePredPointNum();
  return true;
}

int RedPointSystem::GetPointNum(std::string_view strNode) const {
  // FindNode gives nullptr for the root's own name, so the total is read directly. An unknown path
  // counts as 0.
  if (mRootNode && strNode == mRootNode->nodeName) return mRootNode->pointNum;
  const RedPointNode* node = FindNode(strNode);
  return node ? node->pointNum : 0;
}

}  // namespace RedPoint
