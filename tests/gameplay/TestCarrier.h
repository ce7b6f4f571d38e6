#pragma once
// A carrier for tests: the shared carrier behaviour on the hero's model, with a top node, a bag node
// on its back and a trigger box, and a task machine that only writes down what reached it.
#include <string>
#include <vector>

#include "gameplay/character/BaseCharacterComponent.h"
#include "model/character/HeroInfo.h"
#include "platform/physics.h"

class RecordingTasks : public K537_Game::ITaskFsmInter {
 public:
  void OnTriggerEnter(engine::Collider& other) override { contacts.push_back(other.node()->name()); }
  void Update() override { ++updates; }
  std::vector<std::string> contacts;
  int updates = 0;
};

class TestCarrier : public K537_Game::BaseCharacterComponent<K537_Game::HeroInfo> {
  TIDY_COMPONENT("TestCarrier")
  TIDY_TYPE_NAME("TestCarrier")

 public:
  bool control = true;
  bool isControl() const override { return control; }
  void InitData(const std::vector<std::any>&) override { RefreshCapacityInfo(); }

  // A carrier at `at` with its top node 2 above the feet and its bag on its back; bound to `model`
  // unless that is nullptr. `withBag` false: a carrier without a bag node.
  static TestCarrier* Make(engine::Scene& scene, const glm::vec3& at, K537_Game::HeroInfo* model,
                           bool withBag = true) {
    engine::Node* node = scene.CreateNode("Carrier");
    node->SetActive(false);
    node->SetPosition(at);
    engine::Node* top = scene.CreateNode("Top", node);
    top->SetLocalPosition({0, 2, 0});
    engine::Node* bag = withBag ? scene.CreateNode("Bag", node) : nullptr;
    if (bag) bag->SetLocalPosition({0, 1, -0.3f});
    auto* box = node->AddComponent<engine::BoxCollider>();
    box->center = {0, 0.8f, 0};
    box->size = {0.5f, 1.6f, 0.5f};
    box->isTrigger = true;
    auto* carrier = node->AddComponent<TestCarrier>();
    carrier->bag = top;
    carrier->beibao = bag;
    node->SetActive(true);
    if (model) {
      carrier->LoadData(model);
      carrier->InitData({});
    }
    return carrier;
  }
};
