#pragma once
// The town booted headless, with both effect forms open as the boot opens them, the header whose
// counters they aim at, and the pools they draw from. The camera has settled on the hero.
#include <gtest/gtest.h>

#include "core/pool/NodePoolManager.h"
#include "platform/camera.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "ui/effect/UIEffect.h"
#include "ui/effect/UIGoldEffect.h"
#include "ui/form/UI.h"
#include "ui/hud/UIPlayer.h"

class EffectsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.Frames(12);  // the loading wait, the nested boot, the first frames in play
    game.Frames(120);  // the camera rig settles behind the hero
    effect = UI::Instance()->GetForm<UIEffect>(true);
    goldEffect = UI::Instance()->GetForm<UIGoldEffect>(true);
    header = UI::Instance()->GetForm<UIPlayer>(true);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(goldEffect, nullptr);
    ASSERT_NE(header, nullptr);
  }

  void Frames(int n) { game.Frames(n); }
  static PoolComponent* Pool(PoolType kind) { return NodePoolManager::Instance()->GetPool(kind); }
  // Clones a pool has made so far, lent out or waiting.
  static std::size_t Clones(PoolType kind) { return Pool(kind)->PoolCount() + Pool(kind)->GetCount(); }
  static std::size_t Lent(PoolType kind) { return Pool(kind)->GetCount(); }
  // A point of the gold-effect form's plane, in the form's own space, where the main camera sees `world`.
  glm::vec2 FormPointOf(const glm::vec3& world) const {
    glm::vec2 local(0.0f);
    const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        goldEffect->rectTransform, glm::vec2(screen), goldEffect->uiCanvas->canvas->EventCamera(), local);
    return local;
  }

  HeadlessGame game{"Scenes/Town", 3};
  UIEffect* effect = nullptr;
  UIGoldEffect* goldEffect = nullptr;
  UIPlayer* header = nullptr;
};
