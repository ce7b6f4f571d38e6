// How tweens end: on time, killed, completed early, orphaned; and how they keep time.
#include "tween_fixture.h"

using namespace engine;

// Runs tweens frame by frame and checks the values they write, how often their callbacks run and
// what their handles report afterwards. Each test builds nodes, starts tweens through the static
// Tweens calls and advances time with Frames, whose default step works out at 0.1 s, so frame
// counts read as tenths of a second. Nodes come from the fixture's scene, while running tweens and
// the time scale are static state, reached without a handle. The order of kill, destroy and Frames
// calls matters, because destruction waits for a frame but killing acts at once.
TEST_F(TweenTest, DurationIsExactAndCompletionRunsOnce) {
  Node* n = NewNode();
  int completions = 0;
  Tween t = Tweens::LocalMoveX(n, 1, 0.7f).OnComplete([&] { ++completions; });
  Frames(6);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(n->localPosition().x, 1.0f);
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(n->localPosition().x, 1.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  // The handle outlives its tween; everything on it is harmless.
  t.Kill(true);
  t.Goto(0.1f, true);
  // A callback added after the end is never run, neither now nor in later frames, so the count
  // stays at 1.
  t.OnComplete([&] { ++completions; });
  Frames(2);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(n->localPosition().x, 1.0f);
}

TEST_F(TweenTest, KillStopsWhereItStandsUnlessAskedToComplete) {
  Node* a = NewNode("A");
  Node* b = NewNode("B");
  int doneA = 0, doneB = 0;
  Tween ta = Tweens::LocalMoveX(a, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
  Tween tb = Tweens::LocalMoveX(b, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneB; });
  Frames(3);
  // Both stand at 0.3 s of 1 s here. A plain kill leaves x at 0.3 and skips the callback;
  // Kill(true) writes the end value and runs the callback inside the call, before another frame
  // passes.
  ta.Kill();
  tb.Kill(true);
  EXPECT_NEAR(a->localPosition().x, 0.3f, 1e-4f);
  EXPECT_FLOAT_EQ(b->localPosition().x, 1.0f);
  EXPECT_EQ(doneB, 1);
  Frames(10);
  EXPECT_EQ(doneA, 0);
  EXPECT_NEAR(a->localPosition().x, 0.3f, 1e-4f);
  EXPECT_EQ(doneB, 1);
  // A handle still tells the two endings apart after the tween is gone: only the one killed with
  // completion counts as complete.
  EXPECT_FALSE(ta.IsComplete());
  EXPECT_TRUE(tb.IsComplete());
}

TEST_F(TweenTest, KillByNodeReachesSequencesThatAnimateIt) {
  Node* piece = NewNode("Piece");
  Node* other = NewNode("Other");
  int sequenceDone = 0, otherDone = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Jump(piece, {0, 0, 3}, 1, 1, 0.7f)).Join(Tweens::Scale(piece, 0.4f, 0.4f));
  s.OnComplete([&] { ++sequenceDone; });
  Tweens::Scale(other, 2.0f, 0.5f).OnComplete([&] { ++otherDone; });
  Tween spin = Tweens::LocalRotateBy(piece, {0, 360, 0}, 6).SetLoops(-1);
  Frames(2);
  // The count is of top-level tweens: the sequence is one, though both its jump and its scale
  // animate the piece, and the endless spin is the other. The tween on the other node is left to
  // finish.
  EXPECT_EQ(Tweens::Kill(piece), 2);
  Frames(10);
  EXPECT_EQ(sequenceDone, 0) << "a piece back in its pool must not be handed back again";
  EXPECT_EQ(otherDone, 1);
  EXPECT_FALSE(spin.IsActive());

  // With completion: the end state is applied and the callback runs.
  Sequence pop = Tweens::NewSequence();
  pop.Append(Tweens::Scale(piece, 1.2f, 0.15f)).Append(Tweens::Scale(piece, 1.0f, 0.15f));
  pop.OnComplete([&] { ++sequenceDone; });
  // Only 0.1 s of 0.3 s has run, so the first scale is still under way. Completing must pass
  // through the second step too, which is why the scale ends at 1.0 and not 1.2.
  Frames(1);
  EXPECT_EQ(Tweens::Kill(piece, true), 1);
  EXPECT_EQ(sequenceDone, 1);
  EXPECT_FLOAT_EQ(piece->localScale().x, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
  Node* n = NewNode("Doomed");
  auto* label = NewNode("Label")->AddComponent<Tinted>();
  int completions = 0;
  Tweens::Move(n, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Sequence s = Tweens::NewSequence();
  // The sequence spans two targets, and both are destroyed while its first step is running.
  s.Append(Tweens::Scale(n, 2.0f, 0.5f)).Append(Tweens::Color(label, {1, 0, 0, 1}, 0.5f));
  s.OnComplete([&] { ++completions; });
  Tween fade = Tweens::Fade(label, 0, 2.0f).OnComplete([&] { ++completions; });
  Frames(2);
  scene.Destroy(n);
  scene.Destroy(label);
  // With the two frames before, 2.2 s pass in all, longer than the 2 s fade, so any tween that
  // outlived its target would have completed and been counted.
  Frames(20);  // the nodes are gone at the end of the first of these frames
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(fade.IsComplete());
}

namespace {
// Notes where its node stood when it was destroyed.
class LastPlace : public Component {
  TIDY_COMPONENT("test.LastPlace")
 public:
  glm::vec3* out = nullptr;
  // Writes through out without a check, so it must be set before the node is destroyed and must
  // point to something that is still alive then.
  void OnDestroy() override { *out = node()->position(); }
};
}  // namespace

TEST_F(TweenTest, ANodeDestroyedThisFrameIsNotMovedAgain) {
  Node* parent = NewNode("Parent");
  Node* child = parent->CreateChild("Child");
  // Starts at a place the child never has, so the final comparison also fails if OnDestroy did not
  // run.
  glm::vec3 last(-1);
  child->AddComponent<LastPlace>()->out = &last;
  Tweens::Move(child, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(2);
  // Two linear steps have brought x to 2. One more step before the destruction would make it 3,
  // and the exact comparison would show it.
  glm::vec3 before = child->position();
  scene.Destroy(parent);  // the child goes with it, at the end of the next frame
  Frames(1);
  EXPECT_EQ(last, before);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, GotoJumpsAndPlaysOnOrHolds) {
  // The wheel: three seconds of turning; closing the form jumps to 2.9 s and lets it finish.
  Node* wheel = NewNode("Wheel");
  int paid = 0;
  // Three whole turns plus 45 degrees: 1125 - 3 * 360 = 45, the angle left at the end.
  Tween spin = Tweens::LocalRotateBy(wheel, {0, 0, 1080 + 45}, 3.0f).OnComplete([&] { ++paid; });
  Frames(3);
  // Lands 0.1 s short of the end, so the jump itself must not complete the tween; the next frame
  // does.
  spin.Goto(2.9f, true);
  EXPECT_NEAR(spin.Elapsed(), 2.9f, 1e-5f);
  EXPECT_EQ(paid, 0);
  Frames(1);
  EXPECT_EQ(paid, 1);
  EXPECT_NEAR(wheel->localEulerAngles().z, 45.0f, 0.01f);

  Node* n = NewNode();
  Tween held = Tweens::LocalMoveX(n, 1, 1.0f).SetEase(Ease::Linear);
  held.Goto(0.5f);
  EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-5f);
  Frames(3);
  EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-5f) << "Goto without play holds";
  EXPECT_FALSE(held.IsPlaying());
  held.Goto(0.2f, true);  // backwards is allowed
  Frames(1);
  EXPECT_NEAR(n->localPosition().x, 0.3f, 1e-4f);
  int done = 0;
  held.OnComplete([&] { ++done; });
  // The time lies past the 1 s duration, so it ends at x = 1, and the callback runs inside the
  // call without a frame.
  held.Goto(5.0f);
  EXPECT_EQ(done, 1) << "going to the end completes";
  EXPECT_FLOAT_EQ(n->localPosition().x, 1.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
  Node* n = NewNode();
  int done = 0;
  // Two loops of 0.2 s make 0.4 s. At 0.3 s the way back is half done, x = 0.5; at 0.4 s it is
  // back at 0, and the callback runs once for the whole tween, not once per loop.
  Tweens::LocalMoveX(n, 1, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
  Frames(3);
  EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-4f) << "on its way back";
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(n->localPosition().x, 0.0f, 1e-4f);

  Node* restart = NewNode();
  Tweens::LocalMoveX(restart, 1, 0.4f).SetEase(Ease::Linear).SetLoops(3);
  // 0.5 s is 0.1 s into the second 0.4 s loop: 0.1 / 0.4 = 0.25.
  Frames(5);
  EXPECT_NEAR(restart->localPosition().x, 0.25f, 1e-4f) << "second loop starts again from 0";

  // A worker on show spins one turn per 6 s for ever.
  Node* worker = NewNode("Worker");
  Tween spin = Tweens::LocalRotateBy(worker, {0, 360, 0}, 6).SetEase(Ease::Linear).SetLoops(-1);
  Frames(600, 0.05);  // five turns
  EXPECT_TRUE(spin.IsActive());
  Frames(30, 0.05);  // a quarter turn more
  EXPECT_NEAR(worker->localEulerAngles().y, 90.0f, 0.05f);
  EXPECT_TRUE(std::isinf(spin.Duration(true)));
}

TEST_F(TweenTest, ScaledTimeStopsWhilePausedUnscaledRunsOn) {
  Node* scaled = NewNode();
  Node* unscaled = NewNode();
  Tweens::LocalMoveX(scaled, 1, 0.5f);
  Tweens::LocalMoveX(unscaled, 1, 0.5f).SetUnscaled();
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(scaled->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(unscaled->localPosition().x, 1.0f);
  Time::SetTimeScale(2);
  // Each frame counts for 0.2 s of game time: two reach 0.4 s, the third passes 0.5 s.
  Frames(3);
  EXPECT_FLOAT_EQ(scaled->localPosition().x, 1.0f) << "double speed: done in 0.25 s of real time";
}

TEST_F(TweenTest, DelayWaitsAndTweensBornInACompletionStartNextFrame) {
  Node* n = NewNode();
  Tween t = Tweens::LocalMoveX(n, 1, 0.2f).SetEase(Ease::Linear).SetDelay(0.3f);
  Frames(3);
  EXPECT_EQ(n->localPosition().x, 0.0f);
  // Time beyond the delay counts towards the move: at 0.4 s it has had 0.1 s of its 0.2 s, so x =
  // 0.5.
  Frames(1);
  EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-4f);

  Node* m = NewNode();
  Tweens::LocalMoveX(m, 1, 0.1f).SetEase(Ease::Linear).OnComplete([m] {
    Tweens::LocalMoveY(m, 1, 0.2f).SetEase(Ease::Linear);
  });
  Frames(1);
  EXPECT_EQ(m->localPosition().y, 0.0f) << "not stepped in the frame it was made";
  Frames(1);
  EXPECT_NEAR(m->localPosition().y, 0.5f, 1e-4f);
}

TEST_F(TweenTest, NullTargetsDoNothingAndCompleteOnTime) {
  int done = 0;
  Tweens::Move(nullptr, {1, 1, 1}, 0.2f).OnComplete([&] { ++done; });
  // The component type is spelled out because it cannot be deduced from nullptr.
  Tweens::Color<Tinted>(nullptr, {1, 0, 0, 1}, 0.2f).OnComplete([&] { ++done; });
  Frames(2);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, DelayedCallsWaitGameTimeAndCanBeDropped) {
  // The flying reward wanders again 7 s after each wander starts; stopping its motion drops the wait.
  int wanders = 0;
  Node* reward = NewNode("FlyReward");
  // SetTarget animates nothing here; it ties the wait to the node, so that Kill(reward) can find
  // it.
  Tween wait = Tweens::DelayedCall(0.7f, [&] { ++wanders; }).SetTarget(reward);
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(wanders, 0) << "a paused game holds the wait";
  Time::SetTimeScale(1);
  Frames(6);
  EXPECT_EQ(wanders, 0);
  Frames(1);
  EXPECT_EQ(wanders, 1);
  Frames(10);
  EXPECT_EQ(wanders, 1) << "once";

  Tweens::DelayedCall(0.7f, [&] { ++wanders; }).SetTarget(reward);
  EXPECT_EQ(Tweens::Kill(reward), 1);
  Frames(10);
  EXPECT_EQ(wanders, 1) << "killed waits never run";

  Tween early = Tweens::DelayedCall(5.0f, [&] { ++wanders; });
  early.Complete();
  EXPECT_EQ(wanders, 2) << "completing runs it at once";
}

TEST_F(TweenTest, ATweenMadeInTheStorageOfAKilledOneCarriesNothingOver) {
  Node* old = NewNode("old");
  Node* now = NewNode("now");
  int oldDone = 0, newDone = 0;
  for (int round = 0; round < 3; ++round) {
    // Killed and let go: its storage goes back for the next tweens of the same kinds.
    {
      Sequence s = Tweens::NewSequence();
      s.Append(Tweens::Scale(old, 2.0f, 1.0f)).AppendCallback([&] { ++oldDone; });
      s.OnComplete([&] { ++oldDone; });
      // Due at 0.5 s but killed at 0.2 s. The five frames after the kill would carry it past its
      // time if it were still alive.
      Tweens::DelayedCall(0.5f, [&] { ++oldDone; });
      Frames(2);
      Tweens::KillAll();
    }
    Frames(1);
    // The kill leaves the old node part way through its scaling, so the value is noted after it; a
    // new tween still writing to the old node would change it.
    const glm::vec3 oldScale = old->localScale();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(now, 3.0f, 0.3f)).AppendCallback([&] { ++newDone; });
    s.OnComplete([&] { ++newDone; });
    Frames(4);
    EXPECT_EQ(old->localScale(), oldScale);
    EXPECT_FLOAT_EQ(now->localScale().x, 3.0f);
    // Back to 1, so that the next round really has to animate up to 3.
    now->SetLocalScale(glm::vec3(1.0f));
  }
  EXPECT_EQ(oldDone, 0);
  // Three rounds, each with one appended callback and one completion.
  EXPECT_EQ(newDone, 6);
}
