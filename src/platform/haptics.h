#pragma once
// Haptics facility: the device's preset vibration patterns.
//
//   engine::Haptics::Play(engine::HapticTypes::Selection);   // a light tick for a button
//
// Each preset is played as a pattern of durations: vibrate, pause, vibrate, ... in milliseconds (what
// a browser's vibration call takes). A desktop or headless build has nothing that vibrates: its device
// (the default) plays nothing and remembers what it was asked for, so a test can tell. A phone or
// browser build puts its own device behind SetDevice (a browser without vibration: silently nothing).
// Frame thread only. Implemented in platform/haptics/Haptics.cpp.
#include <memory>
#include <span>
#include <vector>

#include "platform/enum_names.h"

namespace engine {

enum class HapticTypes { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };
TIDY_ENUM_NAMES(HapticTypes, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact,
                RigidImpact, SoftImpact)

// The preset's pattern: vibrate, pause, vibrate, ... in milliseconds; never empty.
std::span<const int> HapticPatternMs(HapticTypes preset);

class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;
  // `pattern` is HapticPatternMs(preset).
  virtual void Play(HapticTypes preset, std::span<const int> pattern) = 0;
  virtual bool IsSupported() const = 0;
};

// The desktop and headless device: no motor, a list of what would have played.
class NullHapticsDevice : public HapticsDevice {
 public:
  void Play(HapticTypes preset, std::span<const int> pattern) override {
    played_.push_back(preset);
    patterns_.emplace_back(pattern.begin(), pattern.end());
  }
  bool IsSupported() const override { return false; }
  const std::vector<HapticTypes>& played() const { return played_; }
  const std::vector<std::vector<int>>& patterns() const { return patterns_; }

 private:
  std::vector<HapticTypes> played_;
  std::vector<std::vector<int>> patterns_;
};

class Haptics {
 public:
  // Prepares the device once per process (the boot calls it); later calls do nothing.
  static void Init();
  static bool IsInitialised();
  static void Play(HapticTypes preset);
  static HapticsDevice& Device();
  // nullptr: a fresh null device.
  static void SetDevice(std::unique_ptr<HapticsDevice> device);
  // The current device as the null one, or nullptr when a real one is in use.
  static NullHapticsDevice* Null();
  static void ResetForTests();
};

}  // namespace engine
