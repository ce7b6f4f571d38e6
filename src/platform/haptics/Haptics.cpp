/*
 * Keeps one process-wide haptics device and forwards presets to it. The slot is filled with a null
 * device on first use and refilled by a null SetDevice, so Device() can dereference it without a
 * check, even before Init(), which only sets a flag and may log.
 */
#include "platform/haptics.h"

#include "platform/log.h"

namespace engine {

namespace {
std::unique_ptr<HapticsDevice>& Current() {
  static std::unique_ptr<HapticsDevice> device = std::make_unique<NullHapticsDevice>();
  return device;
}
bool initialised = false;
}  // namespace

void Haptics::Init() {
  if (initialised) return;
  initialised = true;
  if (!Device().IsSupported()) log::Info("Haptics: this device has no vibration motor; presets play nothing");
}

bool Haptics::IsInitialised() { return initialised; }

void Haptics::Play(HapticTypes preset) { Device().Play(preset); }

HapticsDevice& Haptics::Device() { return *Current(); }

void Haptics::SetDevice(std::unique_ptr<HapticsDevice> device) {
  Current() = device ? std::move(device) : std::make_unique<NullHapticsDevice>();
}

NullHapticsDevice* Haptics::Null() { return dynamic_cast<NullHapticsDevice*>(Current().get()); }

void Haptics::ResetForTests() {
  SetDevice(nullptr);
  initialised = false;
}

}  // namespace engine
