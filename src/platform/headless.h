#pragma once
// The headless backend: a fixed time step, no window, no sleeping. Tests, the simulation and the
// benchmarks drive the game with it; input arrives by injection (input.h) instead of a device.
#include "platform/input.h"
#include "platform/loop.h"

namespace engine {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(double fixedDelta = 1.0 / 60.0) : dt_(fixedDelta > 0 ? fixedDelta : 1.0 / 60.0) {}
  double NextFrameDelta() override { return dt_; }
  // Injected input (input.h) takes effect here, as a device's would.
  bool PumpEvents() override {
    Input::BeginFrame();
    return true;
  }
  bool IsHeadless() const override { return true; }
  double fixedDelta() const { return dt_; }

 private:
  double dt_;
};

}  // namespace engine
