/*
 * Gives each test its own started game and acts as the game's message receiver, so what the player
 * would be told lands in a list that tests compare. SetUp prepares the advertisements before the
 * game starts and registers the receiver only after the first frames, so messages sent during boot
 * are not recorded. Tests then alternate presses with counted frames and read the wallet, labels
 * and bursts in between.
 */
#pragma once
// The game booted headless on a fresh save with the simulated advertisements, the player's toasts
// recorded, and helpers to press a form's buttons as the player does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/message/IMessageSink.h"
#include "core/message/MessageSeam.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/ads.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "ui/effect/CoinEffectComponent.h"
#include "ui/effect/UIEffect.h"
#include "ui/form/UI.h"

class SpinStoreFixture : public ::testing::Test, public IMessageSink {
 protected:
  static constexpr const char* kNoReadyText = "No video is ready yet. Please try again later.";

  void SetUp() override {
    engine::Ads::ResetForTests();
    engine::Ads::SetWatchSeconds(0.5);
    game.Start();
    game.Frames(12);
    MessageSeam::SetReceiver(this);
    // Sampled once after boot; tests multiply it by an offer's seconds to get the gold they
    // expect.
    rate = K537_Game::WorldManager::Instance().ProduceSpeedSec();
  }
  void TearDown() override {
    // The receiver is this fixture, so it is cleared before the members go: messages is destroyed
    // before game, which is declared above it.
    MessageSeam::SetReceiver(nullptr);
    engine::Ads::ResetForTests();
  }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }

  UI& Forms() { return *UI::Instance(); }
  template <class T>
  bool Showing() {
    T* form = Forms().GetForm<T>(false);
    const auto& list = Forms().ShowUIList();
    return form && std::find(list.begin(), list.end(), form->uiCanvas) != list.end();
  }
  static PlayerInfo::IGoldInterface& Wallet() { return PlayerInfo::PlayerManager::Instance().GoldInterface(); }
  // AddDiamond takes a change, not a total: with 25 held, asking for 19 adds -6.
  static void SetDiamonds(int n) { Wallet().AddDiamond(n - Wallet().Diamond()); }
  static engine::Button* Btn(engine::Node* owner, const char* path) {
    engine::Node* n = owner ? owner->Find(path) : nullptr;
    return n ? n->GetComponent<engine::Button>() : nullptr;
  }
  // Presses a button as the player does: nothing happens while it is disabled or hidden.
  static void Press(engine::Node* owner, const char* path) {
    engine::Button* b = Btn(owner, path);
    ASSERT_NE(b, nullptr) << path;
    b->Press();
  }
  static std::string Label(engine::Node* owner, const char* path) {
    engine::Node* n = owner ? owner->Find(path) : nullptr;
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    // A missing node or text yields a marker with the path, so a failed comparison names what was
    // not found.
    return text ? text->text() : "<no text at " + std::string(path) + ">";
  }
  // Coin or diamond bursts flying now.
  std::size_t Bursts() {
    UIEffect* effect = Forms().GetForm<UIEffect>(true);
    return effect ? effect->node()->GetComponentsInChildren<CoinEffectComponent>(false).size() : 0;
  }

  HeadlessGame game{"Scenes/RenderTest"};
  std::vector<std::string> messages;
  double rate = 0;
};
