// Each kind of tween ends where it was sent, and passes through what it should on the way.
#include <functional>
#include <glm/gtc/epsilon.hpp>

#include "tween_fixture.h"

using namespace engine;

namespace {

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::length(a - b) < eps; }
// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. The limit of 0.9999 allows a difference of about 1.6 degrees.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

// Takes degrees. The product applies from right to left: z first, then x, then y. The order
// matters as soon as more than one angle is set.
glm::quat Euler(float x, float y, float z) {
  glm::vec3 r = glm::radians(glm::vec3(x, y, z));
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace

TEST_F(TweenTest, EveryNodeKindEndsAtItsTarget) {
  // One tween to start and the test for its arrival. The same test is also used one frame early,
  // where it must fail, so it has to be strict enough to tell the two apart.
  struct Case {
    const char* name;
    std::function<Tween(Node*)> start;
    std::function<bool(Node*)> atEnd;
  };
  // Every tween lasts 0.5 s and starts from (1, 1, 1), so the rows for a single axis can show that
  // the other two stayed at 1. The turn of 1170 degrees ends looking like 90, since 1080 is three
  // full turns.
  const Case cases[] = {
      {"world move", [](Node* n) { return Tweens::Move(n, {3, 0, 4}, 0.5f); },
       [](Node* n) { return Near(n->position(), {3, 0, 4}); }},
      {"local move", [](Node* n) { return Tweens::LocalMove(n, {-1, 2, 0}, 0.5f); },
       [](Node* n) { return Near(n->localPosition(), {-1, 2, 0}); }},
      {"local x only", [](Node* n) { return Tweens::LocalMoveX(n, 7, 0.5f); },
       [](Node* n) { return Near(n->localPosition(), {7, 1, 1}); }},
      {"local y only", [](Node* n) { return Tweens::LocalMoveY(n, -2, 0.5f); },
       [](Node* n) { return Near(n->localPosition(), {1, -2, 1}); }},
      {"uniform scale", [](Node* n) { return Tweens::Scale(n, 0.4f, 0.5f); },
       [](Node* n) { return Near(n->localScale(), glm::vec3(0.4f)); }},
      {"vector scale", [](Node* n) { return Tweens::Scale(n, glm::vec3(1, 2, 3), 0.5f); },
       [](Node* n) { return Near(n->localScale(), {1, 2, 3}); }},
      {"three turns and a quarter", [](Node* n) { return Tweens::LocalRotateBy(n, {0, 0, 1080 + 90}, 0.5f); },
       [](Node* n) { return SameRotation(n->localRotation(), Euler(0, 0, 90)); }},
      {"rotate to", [](Node* n) { return Tweens::LocalRotate(n, {0, 90, 0}, 0.5f); },
       [](Node* n) { return SameRotation(n->localRotation(), Euler(0, 90, 0)); }},
      {"jump", [](Node* n) { return Tweens::Jump(n, {5, 0, 0}, 1, 2, 0.5f); },
       [](Node* n) { return Near(n->position(), {5, 0, 0}); }},
      {"path", [](Node* n) { return Tweens::Path(n, {{2, 1, 1}, {2, 3, 1}, {4, 3, 0}}, 0.5f); },
       [](Node* n) { return Near(n->position(), {4, 3, 0}); }},
      {"local linear path", [](Node* n) { return Tweens::LocalPath(n, {{1, 1, 5}}, 0.5f, PathType::Linear); },
       [](Node* n) { return Near(n->localPosition(), {1, 1, 5}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = NewNode();
    n->SetLocalPosition({1, 1, 1});
    int completions = 0;
    Tween t = c.start(n).OnComplete([&] { ++completions; });
    // Frames of 0.1 s bring the tween to 0.4 of its 0.5 s. Under the default ease that is 1 -
    // 0.2^2 = 0.96 of the way, close to the target but not there.
    Frames(4);
    EXPECT_FALSE(c.atEnd(n)) << "arrived early";
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_TRUE(c.atEnd(n));
    EXPECT_TRUE(t.IsComplete());
    // Runs on past the end to show that the completion callback does not fire again.
    Frames(3);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEasesHitTheirEnds) {
  Node* n = NewNode();
  Tweens::LocalMoveX(n, 1, 1.0f);
  Frames(5);
  EXPECT_NEAR(n->localPosition().x, 0.75f, 1e-4f);  // 1 - (1 - 0.5)^2

  // Walks the enum by number, so it covers the eases declared from Linear to InOutBounce; one
  // placed outside that range would go untested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0), 0);
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1), 1);
    // The margin is wide because a curve may still be steep near 1; what it catches is a jump at
    // the last moment.
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.999f), 1.0f, 0.08f) << "continuous at the end";
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots";
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f) << "in-back winds up";
  // The first half follows 2t^2, so 2 * 0.25^2 = 0.125.
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
}

TEST_F(TweenTest, JumpHopsAboveTheLineAndPathPassesItsPoints) {
  Node* jumper = NewNode();
  // The linear ease makes half the time half the way, so after 0.5 s x is 2 and the single hop is
  // at its top.
  Tweens::Jump(jumper, {4, 0, 0}, 1.0f, 1, 1.0f).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(jumper->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(jumper->position().y, 1.0f, 1e-4f) << "one hop peaks at its height halfway";

  Node* flyer = NewNode();
  std::vector<glm::vec3> points = {{0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
  Tweens::Path(flyer, points, 1.0f).SetEase(Ease::Linear);
  float closest = 1e9f;
  // A hundred steps of 0.01 s cover the whole flight. The middle point can fall between two
  // frames, so the test keeps the smallest distance seen instead of expecting an exact hit.
  for (int i = 0; i < 100; ++i) {
    loop.Step(0.01);
    closest = std::min(closest, glm::length(flyer->position() - glm::vec3(2, 2, 0)));
  }
  EXPECT_LT(closest, 0.05f) << "the curve goes through its middle point";
}

TEST_F(TweenTest, ValueColourAndOpacityTweens) {
  // The tweens below hold references to these locals through their getters and setters, so the
  // variables must live until the last frame is run.
  float f = 0;
  double d = 0;
  std::int64_t counter = 1000;
  glm::vec3 v(0);
  Tweens::To<float>([&] { return f; }, [&](const float& x) { f = x; }, 2.5f, 0.5f);
  // The target is too large for a float to hold closely enough, so the exact check at the end
  // would fail if the value passed through one.
  Tweens::To<double>([&] { return d; }, [&](const double& x) { d = x; }, 1e18, 0.5f);
  Tweens::To<std::int64_t>([&] { return counter; }, [&](const std::int64_t& x) { counter = x; }, 0, 0.5f);
  Tweens::To<glm::vec3>([&] { return v; }, [&](const glm::vec3& x) { v = x; }, glm::vec3(1, 2, 3), 0.5f);

  Node* n = NewNode();
  auto* image = n->AddComponent<Tinted>();
  // Two Tinted components on one node show that a tween changes the component it was given, not
  // the first of its type.
  auto* label = n->AddComponent<Tinted>();
  auto* group = n->AddComponent<Group>();
  Tweens::Color(image, {1, 0, 0, 1}, 0.5f);
  // Fade works on both types: for a Tinted it moves only the alpha of the colour, for a Group its
  // opacity.
  Tweens::Fade(label, 0.0f, 0.5f);
  Tweens::Fade(group, 0.25f, 0.5f);

  // At 0.2 of 0.5 s the default ease is at 1 - 0.6^2 = 0.64, so the counter should be near 360,
  // strictly between its ends.
  Frames(2);
  EXPECT_GT(counter, 0);
  EXPECT_LT(counter, 1000);
  // Completes the 0.5 s, after which the values must sit on their targets with no remainder from
  // the easing.
  Frames(3);
  EXPECT_FLOAT_EQ(f, 2.5f);
  EXPECT_DOUBLE_EQ(d, 1e18);
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(Near(v, {1, 2, 3}));
  EXPECT_EQ(image->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(label->color(), glm::vec4(1, 1, 1, 0)) << "fading a label keeps its colour";
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
}
