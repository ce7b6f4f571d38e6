#include <gtest/gtest.h>

#include "platform/loop.h"
#include "platform/physics.h"

namespace {

using engine::BoxCollider;
using engine::Node;

// Writes down what it hears, in order, so tests can check both the contacts and their timing.
class Recorder : public engine::Component {
  TIDY_COMPONENT("TestTriggerRecorder")

 public:
  void Update() override { events->push_back(node()->name() + ":update"); }
  void OnTriggerEnter(engine::Collider& other) override {
    events->push_back(node()->name() + "<" + other.node()->name());
    if (onEnter) onEnter(other);
  }
  std::vector<std::string>* events = nullptr;
  std::function<void(engine::Collider&)> onEnter;
};

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::ResetForTests(); }

  Node* Box(const std::string& name, glm::vec3 position, bool trigger, bool record = true) {
    Node* n = scene.CreateNode(name);
    n->SetPosition(position);
    n->AddComponent<BoxCollider>()->isTrigger = trigger;
    if (record) n->AddComponent<Recorder>()->events = &events;
    return n;
  }
  void Frame() { loop.Step(1.0 / 60.0); }
  // Contacts only, without the update lines.
  std::vector<std::string> Contacts() {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.find(':') == std::string::npos) out.push_back(e);
    events.clear();
    return out;
  }
  using Lines = std::vector<std::string>;

  engine::Scene scene;
  engine::FrameLoop loop{scene};
  std::unique_ptr<engine::PhysicsWorld> world = engine::PhysicsWorld::Install(loop);
  std::vector<std::string> events;
};

TEST_F(TriggerTest, EnterOncePerPairToBothSidesAndAgainAfterLeaving) {
  Node* hero = Box("hero", {-5, 0, 0}, true);
  Box("piece", {0, 0, 0}, true);
  Box("wall", {3, 0, 0}, false);

  Frame();
  EXPECT_EQ(Contacts(), Lines{});

  hero->SetPosition({0.5f, 0, 0});
  Frame();
  EXPECT_EQ(Contacts(), (Lines{"hero<piece", "piece<hero"}));

  // Still overlapping, even while moving: nothing new.
  hero->SetPosition({0.2f, 0, 0});
  Frame();
  Frame();
  EXPECT_EQ(Contacts(), Lines{});
  EXPECT_EQ(world->overlapCount(), 1u);

  // Into the wall (a solid collider still reports to a trigger), out of the piece.
  hero->SetPosition({2.2f, 0, 0});
  Frame();
  EXPECT_EQ(Contacts(), (Lines{"hero<wall", "wall<hero"}));

  hero->SetPosition({0, 0, 0});
  Frame();
  EXPECT_EQ(Contacts(), (Lines{"hero<piece", "piece<hero"}));
}

TEST_F(TriggerTest, SolidPairsAndTouchingWithoutOverlapReportNothing) {
  Box("a", {0, 0, 0}, false);
  Box("b", {0.5f, 0, 0}, false);
  Box("t", {5, 0, 0}, true);
  Box("near", {6.01f, 0, 0}, true);  // 1 cm apart
  Frame();
  EXPECT_EQ(Contacts(), Lines{});
}

TEST_F(TriggerTest, PassiveCollidersAreHeardOnlyByTheOthers) {
  auto Passive = [](Node* n) {
    n->GetComponent<BoxCollider>()->passive = true;
    return n;
  };
  // Two pieces on one spot and the ground under them: nobody there hears anybody.
  Passive(Box("ground", {0, -0.45f, 0}, false));
  Node* p1 = Passive(Box("p1", {0, 0, 0}, true));
  Passive(Box("p2", {0.3f, 0, 0}, true));
  Frame();
  EXPECT_EQ(Contacts(), Lines{});
  EXPECT_EQ(world->overlapCount(), 0u);

  Node* hero = Box("hero", {5, 0, 0}, true);
  Frame();
  hero->SetPosition({0.2f, 0, 0});
  Frame();
  EXPECT_EQ(Contacts(), (Lines{"ground<hero", "hero<ground", "p1<hero", "hero<p1", "p2<hero", "hero<p2"}));
  EXPECT_EQ(world->overlapCount(), 3u);

  // No longer passive under the hero: its contact with him goes on, those with its neighbours begin.
  p1->GetComponent<BoxCollider>()->passive = false;
  Frame();
  EXPECT_EQ(Contacts(), (Lines{"ground<p1", "p1<ground", "p1<p2", "p2<p1"}));
  EXPECT_EQ(world->overlapCount(), 5u);

  // Passive again: those pairs end without a word, and nothing new comes of the switch.
  p1->GetComponent<BoxCollider>()->passive = true;
  Frame();
  EXPECT_EQ(Contacts(), Lines{});
  EXPECT_EQ(world->overlapCount(), 3u);
}

TEST_F(TriggerTest, ContactsArriveBeforeTheFramesUpdates) {
  Box("piece", {0, 0, 0}, true);
  Node* hero = Box("hero", {5, 0, 0}, true);
  Frame();
  events.clear();
  hero->SetPosition({0, 0, 0});
  Frame();
  ASSERT_GE(events.size(), 3u);
  // The collider that joined first hears first.
  EXPECT_EQ(events[0], "piece<hero");
  EXPECT_EQ(events[1], "hero<piece");
  EXPECT_EQ(events[2].substr(events[2].find(':')), ":update");
}

TEST_F(TriggerTest, SwitchedOffCollidersNeitherTriggerNorKeepTheirPairs) {
  Node* hero = Box("hero", {0, 0, 0}, true);
  Node* piece = Box("piece", {-0.6f, 0, 0}, true);
  Node* can = Box("can", {0.6f, 0, 0}, false);
  piece->GetComponent<BoxCollider>()->SetEnabled(false);
  can->SetActive(false);
  Frame();
  EXPECT_EQ(Contacts(), Lines{});

  // Back on while overlapping: a new contact.
  piece->GetComponent<BoxCollider>()->SetEnabled(true);
  can->SetActive(true);
  Frame();
  EXPECT_EQ(Contacts(), (Lines{"hero<piece", "piece<hero", "hero<can", "can<hero"}));

  // Off and on again between two frames is a new contact too.
  piece->SetActive(false);
  Frame();
  piece->SetActive(true);
  Frame();
  EXPECT_EQ(Contacts(), (Lines{"hero<piece", "piece<hero"}));
  (void)hero;
}

TEST_F(TriggerTest, DisabledComponentsAreNotTold) {
  Node* hero = Box("hero", {0, 0, 0}, true);
  Box("piece", {0, 0, 0}, true);
  hero->GetComponent<Recorder>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(Contacts(), Lines{"piece<hero"});
}

TEST_F(TriggerTest, AHandlerMaySwitchOffOrDestroyWhatItTouched) {
  Node* hero = Box("hero", {0, 0, 0}, true);
  Box("p1", {0.1f, 0, 0}, true);
  Box("p2", {-0.1f, 0, 0}, true);
  // The carrier picks pieces up: they leave the scene at once.
  hero->GetComponent<Recorder>()->onEnter = [&](engine::Collider& other) {
    if (other.node()->name() == "p1") other.node()->SetActive(false);
    if (other.node()->name() == "p2") scene.Destroy(other.node());
  };
  Frame();
  // p1 and p2 overlap each other too; that pair dies with p1's switch-off, and p2, on its way out,
  // hears nothing more.
  EXPECT_EQ(Contacts(), (Lines{"hero<p1", "hero<p2"}));
  Frame();
  EXPECT_EQ(Contacts(), Lines{});
  EXPECT_EQ(world->colliderCount(), 1u);
}

}  // namespace
