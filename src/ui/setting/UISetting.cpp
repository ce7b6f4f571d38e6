/*
 * Shows the device settings and changes them through SystemManager, keeping no copy of its own.
 * OnClick passes a press on to the settings or to the save transfer, then Refresh reads the values
 * back and redraws the panel. A language change takes another path: it returns early and the
 * redraw comes through OnLanguageChange.
 */
#include "ui/setting/UISetting.h"

#include "core/device/SystemManager.h"
#include "core/save/SaveTransferManager.h"
#include "core/text/TextFormat.h"
#include "platform/save_transfer.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"
#include "ui/house/PanelWidgets.h"

TIDY_REGISTER_COMPONENT(UISetting)
TIDY_REGISTER_FORM(UISetting)

namespace {
const glm::vec4 kOnColour{0.3f, 0.76f, 0.35f, 1.0f};
const glm::vec4 kOffColour{0.62f, 0.62f, 0.64f, 1.0f};
// The panel's height in canvas units, and the room the storage line takes below the rows.
constexpr float kPanelHeight = 1020.0f;
constexpr float kStorageLineHeight = 80.0f;
}  // namespace

std::string UISetting::RenderScaleText(float cap) {
  // Zero or a negative cap stands for the automatic choice; 0.75 reads "0.75x".
  if (cap <= 0) return PanelWidgets::Localised("Setting_Auto");
  return TextFormat::Format("{0}x", cap);
}

void UISetting::OnShow(const std::vector<std::any>&) { Refresh(); }

void UISetting::ShowSwitch(engine::Button* button, bool on) {
  if (!button) return;
  // The colour and the text are set independently, so a button lacking its image or its lb_state
  // node still shows the other.
  if (auto* image = button->node()->GetComponent<engine::Image>()) image->SetColor(on ? kOnColour : kOffColour);
  if (engine::Node* state = button->node()->Find("lb_state"))
    PanelWidgets::SetText(state->GetComponent<engine::Text>(), PanelWidgets::Localised(on ? "Setting_On" : "Setting_Off"));
}

void UISetting::Refresh() {
  SystemManager& settings = SystemManager::Instance();
  ShowSwitch(btnSound, settings.Sound());
  ShowSwitch(btnMusic, settings.Music());
  ShowSwitch(btnVibration, settings.Vibration());
  if (btnRenderScale)
    if (engine::Node* state = btnRenderScale->node()->Find("lb_state"))
      PanelWidgets::SetText(state->GetComponent<engine::Text>(), RenderScaleText(settings.RenderScale()));
  // The language's own name in its own language: "English", "中文".
  if (btnLanguage)
    if (engine::Node* state = btnLanguage->node()->Find("lb_state"))
      PanelWidgets::SetText(state->GetComponent<engine::Text>(), PanelWidgets::Localised("Setting_LanguageName"));
  const bool persistent = engine::SaveTransfer::StorageIsPersistent();
  if (lbStorage) lbStorage->node()->SetActive(!persistent);
  // The height is worked out from the constant and not from the present size, so repeated calls do
  // not make the panel grow: 1020 with persistent storage, 1020 + 80 = 1100 when the storage line
  // shows. The width stays as it is.
  if (panel) panel->SetSizeDelta({panel->sizeDelta().x, kPanelHeight + (persistent ? 0.0f : kStorageLineHeight)});
}

void UISetting::OnClick(std::string name) {
  SystemManager& settings = SystemManager::Instance();
  if (name == "btnSound") {
    settings.SetSound();
  } else if (name == "btnMusic") {
    // SetMusic takes the wanted state, so the present one is read and inverted here.
    settings.SetMusic(!settings.Music());
  } else if (name == "btnVibration") {
    settings.SetVibration();
    // Turned on, it answers at once, as the sound switch does with its click.
    settings.PlayButtonVibrate();
  } else if (name == "btnRenderScale") {
    settings.SetRenderScale(settings.NextRenderScale());
  } else if (name == "btnLanguage") {
    // Every form on screen writes its texts again, this one included.
    settings.SetLanguage(SystemManager::NextLanguage(settings.GetLanguage()));
    return;
  } else if (name == "btnExport") {
    SaveTransferManager::Instance().ExportSave();
  } else if (name == "btnImport") {
    SaveTransferManager::Instance().ChooseImport();
  } else {
    // A name this panel does not know goes to the base class, and nothing is redrawn because no
    // setting changed here.
    BaseUI::OnClick(std::move(name));
    return;
  }
  Refresh();
}

void UISetting::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("btnSound", btnSound);
  v.Field("btnMusic", btnMusic);
  v.Field("btnVibration", btnVibration);
  v.Field("btnRenderScale", btnRenderScale);
  v.Field("btnLanguage", btnLanguage);
  v.Field("btnExport", btnExport);
  v.Field("btnImport", btnImport);
  v.Field("lbStorage", lbStorage);
  v.Field("panel", panel);
}
