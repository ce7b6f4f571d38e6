#pragma once
// The economy model as the boot builds it, on a fresh save file and the shipped configuration, with
// the local clock pinned so that time moves only when a test says so. Restart() is a second run of the
// game on the same save: flush, close, forget every singleton, reopen, build again.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "core/config/ConfigManager.h"
#include "core/events/EventManager.h"
#include "core/message/IMessageSink.h"
#include "core/message/MessageSeam.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveFile.h"
#include "model/buff/BuffManager.h"
#include "model/player/PlayerManager.h"
#include "model/scene/IModelScene.h"
#include "model/world/WorldManager.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/resources.h"
#include "support/test_assets.h"

// One second in the store's ticks.
inline constexpr std::int64_t kSecond = engine::Clock::kTicksPerSecond;

// What the player was told.
class RecordingMessages : public IMessageSink {
 public:
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

// A scene that answers only the hero's tool times (the rental length of each tool); the scene
// objects are the hand-off test's business.
class ToolTimes : public K537_Game::IModelScene {
 public:
  std::map<int, float> seconds;
  engine::Node* CreateSceneRoot() override { return nullptr; }
  engine::Node* TakeHero(int) override { return nullptr; }
  void ReturnHero(engine::Node*) override {}
  std::optional<float> HeroToolTime(int itemID) override {
    auto it = seconds.find(itemID);
    return it == seconds.end() ? std::nullopt : std::optional<float>(it->second);
  }
  engine::Node* TakeWorker(int, int) override { return nullptr; }
  engine::Node* TakeTrashCan(int, int, engine::Node*) override { return nullptr; }
  void ReturnTrashCan(engine::Node*) override {}
};

class ModelFixture : public ::testing::Test {
 protected:
  // 2024-03-01 12:00 local, a moment far from any edge of the tick range.
  static constexpr std::int64_t kStart = 638'448'048'000'000'000;

  ModelFixture() : previousRoot_(engine::Resources::Root()) {
    engine::Resources::SetRoot(TestAssetsDir());
    engine::Resources::ClearCache();
    engine::Analytics::SetFilePath(file.path() + ".analytics.jsonl");
    now_ = kStart;
    engine::Clock::SetFixedTicks(now_);
    Boot();
  }
  ~ModelFixture() override {
    MessageSeam::SetReceiver(nullptr);
    K537_Game::IModelScene::Register(nullptr);
    engine::Analytics::SetFilePath("");
    engine::Clock::ResetForTests();
    engine::Resources::SetRoot(previousRoot_);
    engine::Resources::ClearCache();
  }

  // The boot's order: tables, buffs, wallet, worlds with the hero.
  void Boot() {
    ConfigManager::Instance().LoadConfig();
    Buff::BuffManager::Instance().Init(
        {Buff::BuffType::Speed, Buff::BuffType::Boost, Buff::BuffType::NoAd, Buff::BuffType::Capacity});
    PlayerInfo::PlayerManager::Instance().Init();
    K537_Game::WorldManager::Instance().Init();
    MessageSeam::SetReceiver(&messages);
  }

  void EndFrame() {
    LocalSave::Instance().OnUpdate();
    file.Commit();
  }

  void Restart() {
    EndFrame();
    engine::PrefsStore::Instance().Close();
    ResetAllSingletonsForTests();
    engine::PrefsStore::Instance().Open(file.path());
    messages.messages.clear();
    Boot();
  }

  void Advance(double seconds) {
    now_ += static_cast<std::int64_t>(seconds * engine::Clock::kTicksPerSecond);
    engine::Clock::SetFixedTicks(now_);
  }

  static PlayerInfo::IGoldInterface& Wallet() { return PlayerInfo::PlayerManager::Instance().GoldInterface(); }
  static K537_Game::WorldManager& Worlds() { return K537_Game::WorldManager::Instance(); }
  static K537_Game::WorldInfo& World(int id) { return *Worlds().GetWorldInfoByID(id); }
  static K537_Game::HeroInfo& Hero() { return *Worlds().ClientCharacter(); }
  static Buff::BuffManager& Buffs() { return Buff::BuffManager::Instance(); }
  // Sets the wallet to exactly this much gold.
  static void SetGold(double gold) { Wallet().AddGold(gold - Wallet().Gold()); }

  SaveFile file;  // first: it outlives everything the test builds on it
  RecordingMessages messages;

 private:
  std::string previousRoot_;
  std::int64_t now_ = 0;
};

// The names of the events emitted while it lives, in order (for the kinds it was told to watch).
class EventTrail {
 public:
  EventTrail() = default;
  EventTrail(const EventTrail&) = delete;
  EventTrail& operator=(const EventTrail&) = delete;
  ~EventTrail() {
    for (auto& unregister : unregisters) unregister();
  }

  void Watch(EventEnum kind) {
    auto& bus = EventManager::Instance();
    std::string name = engine::EnumName(kind);
    lastKind = kind;
    switch (kind) {
      case EventEnum::GoldChange:
        keep(bus.RegisterEvent(kind, [this, name](const std::string&, double, double) { names.push_back(name); }));
        break;
      case EventEnum::GetGold:
        keep(bus.RegisterEvent(kind, [this, name](double amount) {
          names.push_back(name);
          gotGold.push_back(amount);
        }));
        break;
      case EventEnum::UnlockWorld:
        keep(bus.RegisterEvent(kind, [this, name](K537_Game::WorldInfo*) { names.push_back(name); }));
        break;
      case EventEnum::UnlockHouse:
        keep(bus.RegisterEvent(kind, [this, name](K537_Game::BaseHouse*) { names.push_back(name); }));
        break;
      case EventEnum::RefreshWorldCostProgress:
      case EventEnum::RefreshHouseCostProgress:
        keep(bus.RegisterEvent(kind, [this, name](int world, K537_Game::UnlockType type) {
          names.push_back(name + "(" + std::to_string(world) + "," + engine::EnumName(type) + ")");
        }));
        break;
      case EventEnum::BuffInfoChange:
        keep(bus.RegisterEvent(kind, [this, name](Buff::BuffType type) {
          names.push_back(name + "(" + engine::EnumName(type) + ")");
        }));
        break;
      default:
        keep(bus.RegisterEvent(kind, [this, name]() { names.push_back(name); }));
    }
  }

  std::vector<std::string> names;
  std::vector<double> gotGold;

 private:
  template <class A>
  void keep(A action) {
    EventEnum kind = lastKind;
    unregisters.emplace_back([kind, action] {
      if (EventManager::HasInstance()) EventManager::Instance().UnRegisterEvent(kind, action);
    });
  }
  EventEnum lastKind = EventEnum::None;
  std::vector<std::function<void()>> unregisters;
};
