#include "core/device/SystemManager.h"

#include "core/sound/SoundManager.h"
#include "platform/app_bridge.h"

SystemManager::SystemManager()
    : isVibration(std::make_unique<SaveBoolData>("isVibration", true)),
      isSound(std::make_unique<SaveBoolData>("isSound", true)),
      isMusic(std::make_unique<SaveBoolData>("isMusic", true)) {
  Log("SystemManager init");
  SoundManager::SetSoundSetting(this);
}

SystemManager::~SystemManager() {
  // The sound player must not ask a switch that is gone (tests forget singletons between cases).
  SoundManager::SetSoundSetting(nullptr);
}

void SystemManager::PlayVibrate(engine::HapticTypes preset) {
  if (!Vibration()) return;
  engine::Haptics::Play(preset);
  Log("PlayVibrate");
}

void SystemManager::ShowLikeInfo() { engine::AppBridge::CallStatic(RATE_HELPER_CLASS, RATE_METHOD); }
