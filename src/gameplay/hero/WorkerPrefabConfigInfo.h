#pragma once
// One hero template per tool: the body the hero wears while that tool is rented (0: no tool), and
// how long one rewarded advertisement lends the tool.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/config/BasePoolConfig.h"
#include "core/config/PoolKey.h"
#include "core/config/TemplateRef.h"

namespace K537_Game {

class WorkerPrefabConfigInfo : public BasePoolConfig {
 public:
  int ItemID = 0;
  std::int64_t Time = 0;  // seconds
  TemplateRef Template;   // a hero carrying a HumanComponent

  int GetKey() const override { return ItemID; }
  std::string GetPoolKey() const override { return PoolKey::Join({ItemID}); }
  const engine::Node* GetTemplateObject() const override { return Template.Get(); }

  void Fields(engine::FieldVisitor& v) override {
    v.Field("ItemID", ItemID);
    // Read as a number and kept whole: a negative or broken length lends nothing rather than
    // shortening a running rental.
    double seconds = static_cast<double>(Time);
    v.Field("Time", seconds);
    Time = std::isfinite(seconds) && seconds > 0
               ? static_cast<std::int64_t>(std::min(seconds, static_cast<double>(std::numeric_limits<std::int32_t>::max())))
               : 0;
    v.Field("Template", Template.path);
  }
};

}  // namespace K537_Game
