#pragma once
// A scene with a screen canvas (reference 750 x 1334) on a headless loop; time and input move only
// by Frames().
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/scene.h"
#include "platform/ui.h"

class UiTest : public ::testing::Test {
 protected:
  UiTest() : loop(scene, &backend) {
    engine::Time::ResetForTests();
    engine::Input::Reset();
    engine::Input::SetHandheld(false);
    engine::Screen::ResetForTests(750, 1334);
  }
  ~UiTest() override {
    engine::Input::Reset();
    engine::Screen::ResetForTests();
    engine::Time::ResetForTests();
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      backend.PumpEvents();
      loop.Step(1.0 / 60.0);
    }
  }

  // An overlay canvas with a scaler and a raycaster.
  engine::Canvas* NewCanvas(const char* name = "Canvas", float match = 0.0f) {
    engine::Node* n = scene.CreateNode(name);
    auto* canvas = n->AddComponent<engine::Canvas>();
    n->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = match;
    n->AddComponent<engine::GraphicRaycaster>();
    return canvas;
  }

  engine::RectTransform* NewRect(engine::Node* parent, const char* name, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f},
                                 glm::vec2 pivot = {0.5f, 0.5f}, glm::vec2 position = {0, 0}) {
    engine::Node* n = scene.CreateNode(name, parent);
    auto* r = n->AddComponent<engine::RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
  }

  // A pointer press and release at screen points, one frame each.
  void Click(glm::vec2 down, glm::vec2 up) {
    engine::Input::InjectMousePosition(down);
    engine::Input::InjectMouseButton(0, true);
    Frames();
    engine::Input::InjectMousePosition(up);
    Frames();
    engine::Input::InjectMouseButton(0, false);
    Frames();
  }

  engine::HeadlessBackend backend;
  engine::Scene scene;
  engine::FrameLoop loop;
};
