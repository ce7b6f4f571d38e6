#pragma once
// Haptics facility: the device's preset vibration patterns.
//
//   engine::Haptics::Play(engine::HapticTypes::Selection);   // a light tick for a button
//
// A desktop or headless build has nothing that vibrates: its device (the default) plays nothing and
// remembers what it was asked for, so a test can tell. A phone build puts its own device behind
// SetDevice. Frame thread only. Implemented in platform/haptics/Haptics.cpp.
#include <memory>
#include <vector>

#include "platform/enum_names.h"

namespace engine {

enum class HapticTypes { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };
TIDY_ENUM_NAMES(HapticTypes, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact,
                RigidImpact, SoftImpact)

class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;
  virtual void Play(HapticTypes preset) = 0;
  virtual bool IsSupported() const = 0;
};

// The desktop and headless device: no motor, a list of what would have played.
class NullHapticsDevice : public HapticsDevice {
 public:
  void Play(HapticTypes preset) override { played_.push_back(preset); }
  bool IsSupported() const override { return false; }
  const std::vector<HapticTypes>& played() const { return played_; }

 private:
  std::vector<HapticTypes> played_;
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
