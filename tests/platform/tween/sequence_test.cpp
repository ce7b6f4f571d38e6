// Sequences: where each piece sits in time, and how they loop.
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "tween_fixture.h"

using namespace engine;

TEST_F(TweenTest, AppendJoinInsertIntervalAndCallbacksKeepTheirPlaces) {
  std::vector<std::string> events;
  auto mark = [&](std::string what) { return [&events, what] { events.push_back(what + "@" + std::to_string(Time::frameCount())); }; };
  Node* a = NewNode("A");
  Node* b = NewNode("B");
  Node* c = NewNode("C");
  Sequence s = Tweens::NewSequence();
  s.AppendCallback(mark("begin"));                                       // 0
  s.Append(Tweens::LocalMoveX(a, 1, 0.3f).OnComplete(mark("a")));        // 0 .. 0.3
  s.Join(Tweens::LocalMoveX(b, 1, 0.5f).OnComplete(mark("b")));          // 0 .. 0.5
  s.AppendInterval(0.2f);                                                // .. 0.7
  s.AppendCallback(mark("interval"));                                    // 0.7
  s.Insert(0.1f, Tweens::LocalMoveX(c, 1, 0.1f).OnComplete(mark("c")));  // 0.1 .. 0.2
  s.Append(Tweens::LocalMoveY(a, 1, 0.3f));                              // 0.7 .. 1.0
  s.OnComplete(mark("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

  Frames(1);
  EXPECT_EQ(c->localPosition().x, 0.0f) << "inserted at 0.1: untouched before";
  Frames(11);
  EXPECT_EQ(events, (std::vector<std::string>{"begin@1", "c@2", "a@3", "b@5", "interval@7", "done@10"}));
  EXPECT_FLOAT_EQ(a->localPosition().y, 1.0f);
}

TEST_F(TweenTest, LegsStartWhereThePreviousEnded) {
  // A coin flies to a middle point, then on to the counter.
  Node* coin = NewNode("Coin");
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Move(coin, {0, 2, 0}, 0.2f).SetEase(Ease::Linear));
  s.Append(Tweens::Move(coin, {4, 2, 0}, 0.2f).SetEase(Ease::Linear));
  Frames(3);
  EXPECT_NEAR(coin->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(coin->position().y, 2.0f, 1e-4f) << "the second leg did not start from the origin";
}

TEST_F(TweenTest, SequenceLoopsReplayFromTheStart) {
  // The full-bag flash: red and back, twice.
  Node* n = NewNode();
  auto* label = n->AddComponent<Tinted>();
  label->SetColor({1, 1, 1, 1});
  int callbacks = 0, done = 0;
  Sequence flash = Tweens::NewSequence();
  flash.Append(Tweens::Color(label, {1, 0, 0, 1}, 0.1f));
  flash.AppendCallback([&] { ++callbacks; });
  flash.Append(Tweens::Color(label, {1, 1, 1, 1}, 0.1f));
  flash.SetLoops(2).OnComplete([&] { ++done; });
  Frames(1);
  EXPECT_EQ(label->color(), glm::vec4(1, 0, 0, 1));
  Frames(1);
  EXPECT_EQ(label->color(), glm::vec4(1, 1, 1, 1));
  Frames(1);
  EXPECT_EQ(label->color(), glm::vec4(1, 0, 0, 1)) << "second loop";
  Frames(1);
  EXPECT_EQ(label->color(), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(done, 1);

  // Restart puts everything back before replaying: the pop 1 -> 1.2 -> 1, endless.
  Node* bag = NewNode("Bag");
  Sequence pop = Tweens::NewSequence();
  pop.Append(Tweens::Scale(bag, 1.2f, 0.15f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(bag, 1.0f, 0.15f).SetEase(Ease::Linear));
  pop.SetLoops(-1);
  Frames(4, 0.075);  // 0.3: one loop done, at rest
  EXPECT_NEAR(bag->localScale().x, 1.0f, 1e-4f);
  Frames(2, 0.075);  // 0.15 into loop two: at the peak
  EXPECT_NEAR(bag->localScale().x, 1.2f, 1e-4f);
}

TEST_F(TweenTest, AFormMessageSequence) {
  // Opacity 0 and scale 0 at once; grow and fade in 0.2 s; hold 2 s; fade out 0.2 s; then close.
  Node* form = NewNode("UIMessage");
  Node* bg = form->CreateChild("bg");
  auto* group = form->AddComponent<Group>();
  bool closed = false;
  Sequence s = Tweens::NewSequence();
  s.AppendCallback([&] {
    group->SetAlpha(0);
    bg->SetLocalScale(glm::vec3(0));
  });
  s.Append(Tweens::Scale(bg, 1.0f, 0.2f)).Join(Tweens::Fade(group, 1.0f, 0.2f));
  s.AppendInterval(2.0f);
  s.Append(Tweens::Fade(group, 0.0f, 0.2f));
  s.OnComplete([&] { closed = true; });
  Frames(1);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(bg->localScale().x, 1.0f);
  Frames(20);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_FALSE(closed);
  Frames(2);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_TRUE(closed);
}

TEST_F(TweenTest, ATweenGoesIntoOneSequenceOnly) {
  LogCapture logs;
  Node* n = NewNode();
  Tween t = Tweens::LocalMoveX(n, 1, 0.2f);
  Sequence first = Tweens::NewSequence();
  Sequence second = Tweens::NewSequence();
  first.Append(t);
  second.Append(t);
  EXPECT_TRUE(logs.Contains(log::Level::Warning, "Sequence::Append"));
  EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
  t.Kill();  // nested: only its sequence controls it
  Frames(2);
  EXPECT_FLOAT_EQ(n->localPosition().x, 1.0f);
  EXPECT_TRUE(first.IsComplete());
}

TEST_F(TweenTest, ASequenceMayKillItsOwnNodeFromItsEnd) {
  // A piece's jump ends by returning it to its pool, whose hooks stop every tween on it; a coin's
  // last callback does the same. The running sequence must finish once and leave nothing behind.
  Node* piece = NewNode("Piece");
  int done = 0, killed = -1;
  Sequence jump = Tweens::NewSequence();
  jump.Append(Tweens::Jump(piece, {2, 0, 0}, 1, 1, 0.2f)).Join(Tweens::Scale(piece, 0.4f, 0.1f));
  jump.OnComplete([&] {
    ++done;
    killed = Tweens::Kill(piece);
    piece->SetActive(false);
  });
  Node* coin = NewNode("Coin");
  int arrived = 0;
  Sequence flight = Tweens::NewSequence();
  flight.Append(Tweens::Move(coin, {1, 1, 0}, 0.1f)).Append(Tweens::Move(coin, {2, 2, 0}, 0.1f));
  flight.AppendCallback([&] {
    ++arrived;
    Tweens::Kill(coin);
  });
  flight.OnComplete([&] { ++arrived; });
  Frames(3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(killed, 0) << "the sequence that is ending is no longer there to kill";
  EXPECT_FLOAT_EQ(piece->position().x, 2.0f);
  EXPECT_EQ(arrived, 1) << "killed in its own last callback: no completion after it";
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}
