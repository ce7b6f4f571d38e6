#pragma once
// The whole game booted in the town, with recorders in place of the player's toasts, the rewarded
// and interstitial advertisements and the worker bodies, so a test sees what the panels asked for.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/component/BaseMonBehaviour.h"
#include "core/message/IMessageSink.h"
#include "core/message/MessageSeam.h"
#include "gameplay/common/RewardAdGate.h"
#include "model/player/PlayerManager.h"
#include "model/scene/IModelScene.h"
#include "model/world/WorldManager.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "ui/form/UI.h"

class HousePanelFixture : public ::testing::Test, public IMessageSink, public IInterstitialAsker {
 protected:
  // Worker bodies asked for, passed on to the game's own scene service.
  struct RecordingScene : K537_Game::IModelScene {
    K537_Game::IModelScene* next = nullptr;
    std::vector<std::pair<int, int>> workers;  // (tool, worker number)
    engine::Node* CreateSceneRoot() override { return next ? next->CreateSceneRoot() : nullptr; }
    engine::Node* TakeHero(int itemID) override { return next ? next->TakeHero(itemID) : nullptr; }
    void ReturnHero(engine::Node* hero) override {
      if (next) next->ReturnHero(hero);
    }
    std::optional<float> HeroToolTime(int itemID) override { return next ? next->HeroToolTime(itemID) : std::nullopt; }
    engine::Node* TakeWorker(int itemID, int workerID) override {
      workers.emplace_back(itemID, workerID);
      return next ? next->TakeWorker(itemID, workerID) : nullptr;
    }
    engine::Node* TakeTrashCan(int worldID, int level, engine::Node* parent) override {
      return next ? next->TakeTrashCan(worldID, level, parent) : nullptr;
    }
    void ReturnTrashCan(engine::Node* can) override {
      if (next) next->ReturnTrashCan(can);
    }
  };

  void SetUp() override {
    game.Start();
    game.Frames(12);  // the loading wait, the nested boot, the first frames in play
    MessageSeam::SetReceiver(this);
    BaseMonBehaviour::SetInterstitialAsker(this);
    K537_Game::RewardAdGate::Register([this](std::string_view reason, bool, std::function<void()> onRewarded) {
      adReasons.emplace_back(reason);
      if (adsReady && onRewarded) onRewarded();
    });
    scene.next = K537_Game::IModelScene::Current();
    K537_Game::IModelScene::Register(&scene);
  }
  void TearDown() override {
    K537_Game::IModelScene::Register(scene.next);
    K537_Game::RewardAdGate::Register({});
    BaseMonBehaviour::SetInterstitialAsker(nullptr);
    MessageSeam::SetReceiver(nullptr);
  }

  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void ShowInterstitialAD() override { ++interstitials; }

  UI& Forms() { return *UI::Instance(); }
  template <class T>
  bool Showing() {
    T* form = Forms().GetForm<T>(false);
    if (!form) return false;
    for (UICanvas* c : Forms().ShowUIList())
      if (c->baseUI == form) return true;
    return false;
  }
  // A label's text or button under a form or row, by slash path.
  static std::string Label(engine::Component* owner, const char* path) {
    engine::Node* n = owner->node()->Find(path);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + std::string(path) + ">";
  }
  static engine::Button* Btn(engine::Component* owner, const char* path) {
    engine::Node* n = owner->node()->Find(path);
    return n ? n->GetComponent<engine::Button>() : nullptr;
  }
  // Presses a button as the player does: nothing happens while it is disabled.
  static void Press(engine::Component* owner, const char* path) {
    engine::Button* b = Btn(owner, path);
    ASSERT_NE(b, nullptr) << path;
    b->Press();
  }
  static bool Active(engine::Component* owner, const char* path) {
    engine::Node* n = owner->node()->Find(path);
    return n && n->activeInHierarchy();
  }

  PlayerInfo::WorldGoldManager& Wallet() { return *PlayerInfo::PlayerManager::Instance().GoldManager(); }
  void SetGold(double gold) { Wallet().AddGold(gold - Wallet().Gold()); }
  K537_Game::WorldInfo& World(int id) { return *K537_Game::WorldManager::Instance().GetWorldInfoByID(id); }
  // Long enough for any show or close animation of the panels.
  void Settle() { game.Frames(30); }

  HeadlessGame game{"Scenes/Town"};
  RecordingScene scene;
  std::vector<std::string> messages;
  std::vector<std::string> adReasons;
  bool adsReady = true;
  int interstitials = 0;
};
