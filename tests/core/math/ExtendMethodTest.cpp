/*
 * Checks small helpers for lists and scene nodes: filtering, mapping and taking the first element,
 * setting one coordinate, and finding a descendant by path.
 */
#include "core/math/ExtendMethod.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

TEST(ExtendMethodTest, ListHelpers) {
  std::vector<int> list{1, 2, 3, 4};
  EXPECT_EQ(ExtendMethod::Filter(list, [](int v) { return v % 2 == 0; }), (std::vector<int>{2, 4}));
  EXPECT_EQ(ExtendMethod::Map(list, [](int v) { return std::to_string(v * 10); }),
            (std::vector<std::string>{"10", "20", "30", "40"}));
  // Shift changes the list it is given: it returns the first element and removes it, so 1 comes
  // back and {2, 3, 4} remains.
  EXPECT_EQ(ExtendMethod::Shift(list), 1);
  EXPECT_EQ(list, (std::vector<int>{2, 3, 4}));

  // On an empty list Shift returns the zero value of the element type, so a result of 0 or null
  // does not prove that an element was there.
  std::vector<int> empty;
  EXPECT_EQ(ExtendMethod::Shift(empty), 0);
  EXPECT_TRUE(empty.empty());
  std::vector<engine::Node*> none;
  EXPECT_EQ(ExtendMethod::Shift(none), nullptr);
}

TEST(ExtendMethodTest, NodeHelpers) {
  auto root = engine::Node::CreateDetached("panel");
  engine::Node* bg = root->CreateChild("lock_bg");
  engine::Node* cost = bg->CreateChild("cost");
  cost->SetLocalPosition({1, 2, 3});

  // Each setter replaces one coordinate and keeps the other two.
  ExtendMethod::SetLocalPositionY(*cost, 9);
  EXPECT_EQ(cost->localPosition(), glm::vec3(1, 9, 3));
  ExtendMethod::SetLocalPositionX(*cost, -1);
  ExtendMethod::SetLocalPositionZ(*cost, 0);
  EXPECT_EQ(cost->localPosition(), glm::vec3(-1, 9, 0));

  // The path starts below the given node, whose own name is not part of it. If a step is not found
  // the result is null, and the error names the path and the starting node.
  EXPECT_EQ(ExtendMethod::GetWndTransform(*root, "lock_bg/cost"), cost);
  LogCapture logs;
  EXPECT_EQ(ExtendMethod::GetWndTransform(*root, "lock_bg/price"), nullptr);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "GetWndTransform node find path:lock_bg/price transformName:panel"));
}

}  // namespace
