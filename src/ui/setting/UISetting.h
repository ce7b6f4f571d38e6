#pragma once
// The settings panel: the sound, music and vibration switches of the device settings, each a button
// that reads On or Off; the render's sharpness (its pixel ratio cap: Auto, 0.5x ... 3x); the language
// (English or Chinese, written at once on everything shown); the save's Export and Import; and, where the
// device may drop the save to free space, a line that says so.
// Switching is saved at once ("isSound", "isMusic", "isVibration", "renderScale", "language").
#include <string>

#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class UISetting : public BaseUI {
  TIDY_COMPONENT("UISetting")
  TIDY_TYPE_NAME("UISetting")

 public:
  static std::string getPath() { return "UI/UISetting"; }

  engine::Button* btnSound = nullptr;
  engine::Button* btnMusic = nullptr;
  engine::Button* btnVibration = nullptr;
  engine::Button* btnRenderScale = nullptr;
  engine::Button* btnLanguage = nullptr;
  engine::Button* btnExport = nullptr;
  engine::Button* btnImport = nullptr;
  engine::Text* lbStorage = nullptr;
  engine::RectTransform* panel = nullptr;

  // "Auto" (localised) for the device's choice, else "2x", "0.75x".
  static std::string RenderScaleText(float cap);

  void OnShow(const std::vector<std::any>& args) override;
  void OnLanguageChange() override { Refresh(); }
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Refresh();
  static void ShowSwitch(engine::Button* button, bool on);
};
