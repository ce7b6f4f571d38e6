/*
 * Turns a preset into a static table of millisecond durations and hands both to the one device the
 * process holds. That device is created on first use, by whichever call comes first, so playing
 * does not depend on Init having run.
 */
#include "platform/haptics.h"

#include "platform/log.h"

namespace engine {

#ifdef __EMSCRIPTEN__
std::unique_ptr<HapticsDevice> MakeBrowserVibration();  // haptics/BrowserVibration.cpp
#endif

namespace {
std::unique_ptr<HapticsDevice> DefaultDevice() {
#ifdef __EMSCRIPTEN__
  return MakeBrowserVibration();
#else
  return std::make_unique<NullHapticsDevice>();
#endif
}

// Returns a reference to the owning pointer, so SetDevice can replace the device in place.
std::unique_ptr<HapticsDevice>& Current() {
  static std::unique_ptr<HapticsDevice> device = DefaultDevice();
  return device;
}
bool initialised = false;

// Short for the light presets, two or three beats for the outcomes; the impacts grow with their weight.
constexpr int kSelection[] = {10};
constexpr int kSuccess[] = {20, 60, 30};
constexpr int kWarning[] = {30, 80, 30};
// Even entries vibrate and odd ones pause: 40 on, 60 off, 40 on, 60 off, 40 on, 240 ms in all.
constexpr int kFailure[] = {40, 60, 40, 60, 40};
constexpr int kLight[] = {15};
constexpr int kMedium[] = {25};
constexpr int kHeavy[] = {40};
constexpr int kRigid[] = {12};
constexpr int kSoft[] = {30};
}  // namespace

std::span<const int> HapticPatternMs(HapticTypes preset) {
  switch (preset) {
    case HapticTypes::Selection: return kSelection;
    case HapticTypes::Success: return kSuccess;
    case HapticTypes::Warning: return kWarning;
    case HapticTypes::Failure: return kFailure;
    case HapticTypes::LightImpact: return kLight;
    case HapticTypes::MediumImpact: return kMedium;
    case HapticTypes::HeavyImpact: return kHeavy;
    case HapticTypes::RigidImpact: return kRigid;
    case HapticTypes::SoftImpact: return kSoft;
  }
  // Reached by a value cast from outside the enumeration; keeps the result non-empty.
  return kSelection;
}

void Haptics::Init() {
  if (initialised) return;
  initialised = true;
  if (!Device().IsSupported()) log::Info("Haptics: this device has no vibration motor; presets play nothing");
}

bool Haptics::IsInitialised() { return initialised; }

void Haptics::Play(HapticTypes preset) { Device().Play(preset, HapticPatternMs(preset)); }

HapticsDevice& Haptics::Device() { return *Current(); }

void Haptics::SetDevice(std::unique_ptr<HapticsDevice> device) {
  // Assignment destroys the previous device, so references from Device() and pointers from Null()
  // must not be kept across this call.
  Current() = device ? std::move(device) : std::make_unique<NullHapticsDevice>();
}

NullHapticsDevice* Haptics::Null() { return dynamic_cast<NullHapticsDevice*>(Current().get()); }

void Haptics::ResetForTests() {
  // Leaves a null device in every build, not the platform's default.
  SetDevice(nullptr);
  initialised = false;
}

}  // namespace engine
