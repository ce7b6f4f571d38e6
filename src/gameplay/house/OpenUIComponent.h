#pragma once
// The area in front of a house that opens the house's panel when the hero walks in. Its collider is
// a trigger tagged "OpenUI"; the hero's contacts read `openUIType`.
#include "core/component/BaseMonBehaviour.h"
#include "gameplay/house/OpenUIType.h"

namespace K537_Game {

class OpenUIComponent : public BaseMonBehaviour {
  TIDY_COMPONENT("OpenUIComponent")
  TIDY_TYPE_NAME("K537_Game.OpenUIComponent")

 public:
  OpenUIType openUIType = OpenUIType::None;

  void Fields(engine::FieldVisitor& v) override {
    BaseMonBehaviour::Fields(v);
    v.Field("openUIType", openUIType);
  }
};

}  // namespace K537_Game
