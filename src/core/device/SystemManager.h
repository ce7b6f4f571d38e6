#pragma once
// The device settings: the sound, music and vibration switches and the language (kept in the save), the
// haptic presets, and the store's rate-the-app prompt. The sound player asks it before every sound, so it
// registers with SoundManager the moment it exists; the boot creates it before anything can play or show.
#include <array>
#include <memory>

#include "core/Singleton.h"
#include "core/language/LanguageConfig.h"
#include "core/save/SaveBoolData.h"
#include "core/save/SaveFloatData.h"
#include "core/save/SaveString.h"
#include "core/sound/ISoundSetting.h"
#include "platform/haptics.h"

class SystemManager : public Singleton<SystemManager>, public ISoundSetting {
  TIDY_TYPE_NAME("SystemManager")

 public:
  // The class and method of the rating prompt that ships with the Android build.
  static constexpr std::string_view RATE_HELPER_CLASS = "com.tidytown.RateHelper";
  static constexpr std::string_view RATE_METHOD = "ShowRate";

  ~SystemManager() override;

  bool Sound() const { return isSound->Data(); }
  bool Vibration() const { return isVibration->Data(); }
  bool Music() const { return isMusic->Data(); }
  void SetSound(bool on) { isSound->SetValue(on); }
  void SetMusic(bool on) { isMusic->SetValue(on); }
  void SetVibration(bool on) { isVibration->SetValue(on); }
  void SetSound() { SetSound(!Sound()); }
  void SetVibration() { SetVibration(!Vibration()); }

  // Plays the preset when vibration is on.
  void PlayVibrate(engine::HapticTypes preset);
  void PlayButtonVibrate() { PlayVibrate(engine::HapticTypes::Selection); }
  void ShowLikeInfo();

  // The render's pixel ratio cap, "renderScale" (0: the device's own choice, Screen::DefaultPixelRatioCap).
  // The settings' button steps through kRenderScales; a saved value not among them is used as it is
  // when it lies in their range, else the device's choice, with a warning.
  static constexpr std::array<float, 7> kRenderScales{0.0f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f};
  float RenderScale() const { return renderScale->Data(); }
  void SetRenderScale(float cap);
  // The next of kRenderScales after the current one (after the last: the device's choice).
  float NextRenderScale() const;
  // The cap in force: the chosen one, or the device's.
  static float EffectiveCap(float chosen);

  // The language of every text, "language" ("en" or "zh", default English; anything else is read as
  // English, with a warning). A change is told on the bus (EventEnum::LanguageChange) so that what is
  // shown is written again at once.
  Language GetLanguage() const { return LanguageConfig::CurrentLanguage(); }
  void SetLanguage(Language language);
  // The other one of the two.
  static Language NextLanguage(Language language) {
    return language == Language::English ? Language::Chinese : Language::English;
  }

  bool IsSoundOn() const override { return Sound(); }
  bool IsMusicOn() const override { return Music(); }

 private:
  friend class Singleton<SystemManager>;
  SystemManager();

  std::unique_ptr<SaveBoolData> isVibration;
  std::unique_ptr<SaveBoolData> isSound;
  std::unique_ptr<SaveBoolData> isMusic;  // "isMusic", default on
  std::unique_ptr<SaveFloatData> renderScale;
  std::unique_ptr<SaveString> language;
};
