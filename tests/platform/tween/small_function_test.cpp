// The callback holder of tweens: small captures inline, large ones on the heap, both copied, moved
// and destroyed exactly once.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/small_function.h"

using engine::SmallFunction;

TEST(SmallFunctionTest, InlineAndHeapCapturesCopyMoveAndDieOnce) {
  auto life = std::make_shared<int>(0);
  std::array<char, 200> big{};
  big[0] = 5;
  // A capture that fits and one that does not: both must behave alike.
  SmallFunction<int(int)> small = [life](int x) { return x + *life; };
  SmallFunction<int(int)> large = [life, big](int x) { return x + big[0]; };
  EXPECT_EQ(life.use_count(), 3);
  {
    SmallFunction<int(int)> a = small, b = large;  // copies share nothing with the originals
    EXPECT_EQ(life.use_count(), 5);
    SmallFunction<int(int)> c = std::move(a), d = std::move(b);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(c(1), 1);
    EXPECT_EQ(d(1), 6);
    c = d;  // the inline one replaced by a heap one
    EXPECT_EQ(c(2), 7);
    EXPECT_EQ(life.use_count(), 5);
    d = nullptr;
    EXPECT_EQ(life.use_count(), 4);
  }
  EXPECT_EQ(life.use_count(), 3);
  large = std::move(small);
  EXPECT_EQ(life.use_count(), 2);
  EXPECT_EQ(large(3), 3);
}

TEST(SmallFunctionTest, EmptyCallablesMakeEmptyHolders) {
  std::function<void()> none;
  void (*noPointer)() = nullptr;
  EXPECT_FALSE(SmallFunction<void()>(none));
  EXPECT_FALSE(SmallFunction<void()>(noPointer));
  EXPECT_FALSE(SmallFunction<void()>(nullptr));
  int calls = 0;
  std::function<void()> some = [&] { ++calls; };
  SmallFunction<void()> held(some);
  ASSERT_TRUE(held);
  held();
  EXPECT_EQ(calls, 1);
}
