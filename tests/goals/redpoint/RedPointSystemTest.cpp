// The badge tree: leaves set from outside, every ancestor the sum of its children, callbacks told of
// changes, wrong paths logged and harmless.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "goals/redpoint/RedPointConst.h"
#include "goals/redpoint/RedPointSystem.h"
#include "support/log_capture.h"

using RedPoint::RedPointConst;
using RedPoint::RedPointNode;
using RedPoint::RedPointSystem;
using engine::log::Level;

namespace {

// Builds the default tree and hooks a recorder onto every node, so a test can compare exactly
// which callbacks ran, not only the final counts.
class RedPointTest : public ::testing::Test {
 protected:
  RedPointTest() {
    // The nodes have to exist before callbacks can be attached to them. The root is skipped in the
    // loop and gets its callback set directly on the node.
    tree.InitRedPointTreeNode();
    for (std::string_view path : RedPointConst::all)
      if (path != RedPointConst::main)
        tree.SetRedPointNodeCallBack(path, [this, path](RedPointNode* node) { told[std::string(path)] = node->pointNum; });
    tree.mRootNode->numChangeFunc = [this](RedPointNode* node) { told["Main"] = node->pointNum; };
  }
  int Count(std::string_view path) const { return tree.GetPointNum(path); }

  RedPointSystem tree;
  std::map<std::string, int> told;  // the callbacks that ran, with the count they saw
};

TEST_F(RedPointTest, ALeafCountReachesEveryAncestor) {
  tree.SetInvoke(RedPointConst::mailSystem, 2);
  // Comparing the whole map also proves that the siblings, such as Main.Mail.Team and the task
  // leaf, were not told.
  EXPECT_EQ(told, (std::map<std::string, int>{{"Main.Mail.System", 2}, {"Main.Mail", 2}, {"Main", 2}}));
  tree.SetInvoke(RedPointConst::mainTeam, 3);
  // Mail is 2 + 3 = 5. The task leaf hangs beside it under the root, so its 1 lifts Main to 6 and
  // leaves Mail at 5.
  EXPECT_EQ(Count(RedPointConst::mail), 5);
  EXPECT_EQ(Count(RedPointConst::main), 5);
  tree.SetInvoke(RedPointConst::task, 1);
  EXPECT_EQ(Count(RedPointConst::main), 6);
  EXPECT_EQ(Count(RedPointConst::mail), 5);

  // The same count again: the leaf is told, its unchanged ancestors are not.
  told.clear();
  tree.SetInvoke(RedPointConst::mainTeam, 3);
  EXPECT_EQ(told, (std::map<std::string, int>{{"Main.Mail.Team", 3}}));

  // Going down propagates like going up.
  tree.SetInvoke(RedPointConst::mailSystem, 0);
  // Mail is now 0 + 3, and Main is that 3 plus the task's 1.
  EXPECT_EQ(Count(RedPointConst::mail), 3);
  EXPECT_EQ(Count(RedPointConst::main), 4);
  EXPECT_EQ(told["Main"], 4);
}

TEST_F(RedPointTest, InnerNodesTheRootAndUnknownPathsChangeNothing) {
  tree.SetInvoke(RedPointConst::mailSystem, 2);
  // Forgets the callbacks of the setup, so the empty map at the end speaks for the wrong paths
  // alone.
  told.clear();
  struct Case {
    const char* path;
    const char* logged;  // nullptr: nothing at all
  };
  // An inner node is refused because its count is the sum of its children. The other errors name
  // the first part of the path that fails: the root itself, a missing child, or something below a
  // leaf. Setting the root is ignored without a log line.
  const Case cases[] = {
      {"Main.Mail", "Only Can Set Leaf Node!"},
      {"Town", "Get Wrong Root Node! current is Town"},
      {"Main.Shop", "Does Not Contains Child Node:Shop"},
      {"Main.Mail.System.Deep", "Does Not Contains Child Node:Deep"},
      {"Main", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture logs;
    tree.SetInvoke(c.path, 9);
    if (c.logged)
      EXPECT_TRUE(logs.Contains(Level::Error, c.logged));
    else
      EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(Count(RedPointConst::mail), 2);
    EXPECT_EQ(Count(RedPointConst::main), 2);
  }
  EXPECT_TRUE(told.empty());
}

TEST_F(RedPointTest, RemovingANodeTakesItsCountFromEveryAncestor) {
  tree.SetInvoke(RedPointConst::mailSystem, 2);
  tree.SetInvoke(RedPointConst::mainTeam, 3);
  tree.SetInvoke(RedPointConst::task, 1);
  // Before this Main is 2 + 3 + 1 = 6. Losing the 3 leaves Mail at 2 and Main at 3, and the root's
  // callback is told as for any other change.
  EXPECT_TRUE(tree.RemoveRedPointNode(RedPointConst::mainTeam));
  EXPECT_EQ(Count(RedPointConst::mail), 2);
  EXPECT_EQ(Count(RedPointConst::main), 3);
  EXPECT_EQ(told["Main"], 3);
  // A whole subtree goes at once.
  EXPECT_TRUE(tree.RemoveRedPointNode(RedPointConst::mail));
  // The remaining 2 under Mail goes with it, leaving the task's 1.
  EXPECT_EQ(Count(RedPointConst::main), 1);
  LogCapture logs;
  // The walk stops at the first missing part, so the error names Mail although the path asked for
  // its child.
  EXPECT_FALSE(tree.RemoveRedPointNode(RedPointConst::mailSystem));
  EXPECT_TRUE(logs.Contains(Level::Error, "Does Not Contains Child Node:Mail"));
}

TEST(RedPointTreeBuild, APathOutsideTheRootIsSkipped) {
  RedPointSystem tree;
  // The list replaces the default paths and must be set before InitRedPointTreeNode(), which
  // builds the nodes from it.
  tree.lstRedPointTreeList = {"Main", "Main.Task", "Shop.Offers"};
  LogCapture logs;
  tree.InitRedPointTreeNode();
  EXPECT_TRUE(logs.Contains(Level::Error, "RedPointTree Root Node Error:Shop"));
  // Neither Shop nor Offers was hung under the root; the valid paths around the bad one are built
  // and still add up.
  EXPECT_EQ(tree.mRootNode->dicChilds.size(), 1u);
  tree.SetInvoke("Main.Task", 4);
  EXPECT_EQ(tree.GetPointNum("Main"), 4);
}

}  // namespace
