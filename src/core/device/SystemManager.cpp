/*
 * Restores the device settings from the save and applies each later change. The constructor checks
 * the saved values, then passes them to the screen and the language table; the setters write the
 * save first and apply the value after. Sound and music are not pushed: SoundManager holds a
 * pointer to this object until the destructor clears it.
 */
#include "core/device/SystemManager.h"

#include <cmath>

#include "core/events/EventManager.h"
#include "core/sound/SoundManager.h"
#include "core/text/TextFormat.h"
#include "platform/app_bridge.h"
#include "platform/camera.h"

SystemManager::SystemManager()
    : isVibration(std::make_unique<SaveBoolData>("isVibration", true)),
      isSound(std::make_unique<SaveBoolData>("isSound", true)),
      isMusic(std::make_unique<SaveBoolData>("isMusic", true)),
      renderScale(std::make_unique<SaveFloatData>("renderScale", 0.0f)),
      language(std::make_unique<SaveString>("language", std::string(LanguageConfig::Code(Language::English)))) {
  Log("SystemManager init");
  // The initializers above have already built the switches, so the sound player can read them from
  // here on.
  SoundManager::SetSoundSetting(this);
  const float saved = renderScale->Data();
  // NaN passes both comparisons, hence the isfinite test. A saved 1.2 is kept, while 4 is reset to
  // 0.
  if (!std::isfinite(saved) || saved < 0 || saved > kRenderScales.back()) {
    WarnLog(TextFormat::Format("renderScale holds {0}; the device's own is used", saved));
    renderScale->SetValue(0);
  }
  // Reads the setting again because the check above may have reset it; saved still holds the
  // rejected value.
  engine::Screen::SetPixelRatioCap(EffectiveCap(renderScale->Data()));
  const std::optional<Language> chosen = LanguageConfig::FromCode(language->Data());
  if (!chosen) {
    WarnLog("language holds '" + language->Data() + "'; English is used");
    language->SetValue(std::string(LanguageConfig::Code(Language::English)));
  }
  LanguageConfig::SetLanguage(chosen.value_or(Language::English));
}

void SystemManager::SetLanguage(Language chosen) {
  if (chosen == GetLanguage()) return;
  language->SetValue(std::string(LanguageConfig::Code(chosen)));
  LanguageConfig::SetLanguage(chosen);
  Log("language " + language->Data());
  // Comes last because dispatch is synchronous: listeners that rewrite their text must already
  // find the new language in place.
  EventManager::Instance().EmitEvent(EventEnum::LanguageChange);
}

float SystemManager::EffectiveCap(float chosen) {
  return chosen > 0 ? chosen : engine::Screen::DefaultPixelRatioCap();
}

void SystemManager::SetRenderScale(float cap) {
  if (!std::isfinite(cap) || cap < 0 || cap > kRenderScales.back()) cap = 0;
  renderScale->SetValue(cap);
  engine::Screen::SetPixelRatioCap(EffectiveCap(cap));
  // The size is read after the cap is applied; a logged cap of 0 means the device's own.
  Log(TextFormat::Format("render scale {0}: {1} x {2} pixels", cap, engine::Screen::width(), engine::Screen::height()));
}

float SystemManager::NextRenderScale() const {
  const float now = RenderScale();
  for (float v : kRenderScales)
    if (v > now + 1e-4f) return v;
  return kRenderScales.front();
}

SystemManager::~SystemManager() {
  // The sound player must not ask a switch that is gone (tests forget singletons between cases).
  SoundManager::SetSoundSetting(nullptr);
  // Nor may the next game (or test) inherit the column of a save that is gone.
  LanguageConfig::SetLanguage(Language::English);
}

void SystemManager::PlayVibrate(engine::HapticTypes preset) {
  if (!Vibration()) return;
  engine::Haptics::Play(preset);
  Log("PlayVibrate");
}

void SystemManager::ShowLikeInfo() { engine::AppBridge::CallStatic(RATE_HELPER_CLASS, RATE_METHOD); }
