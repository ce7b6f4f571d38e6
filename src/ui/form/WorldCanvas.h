#pragma once
// The world-space canvas placed in the scene: floating texts and the carriers' capacity labels live
// under its node, in the 3D world, seen through its camera.
#include "core/SingletonMonoBehavior.h"
#include "platform/ui.h"

class WorldCanvas : public SingletonMonoBehavior<WorldCanvas> {
  TIDY_COMPONENT("WorldCanvas")
  TIDY_TYPE_NAME("WorldCanvas")

 public:
  engine::Canvas* ShowCanvas = nullptr;
  // The camera its canvas is seen through (nullptr: the main camera).
  engine::Camera* ShowCamera = nullptr;

  void Init() override;
};
