/*
 * Shows three device switches and flips the one that is pressed. SystemManager holds the state and
 * the panel keeps no copy, so showing and switching both end in Refresh, which reads all three
 * values back and repaints the buttons.
 */
#include "ui/setting/UISetting.h"

#include "core/device/SystemManager.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"
#include "ui/house/PanelWidgets.h"

TIDY_REGISTER_COMPONENT(UISetting)
TIDY_REGISTER_FORM(UISetting)

namespace {
const glm::vec4 kOnColour{0.3f, 0.76f, 0.35f, 1.0f};
const glm::vec4 kOffColour{0.62f, 0.62f, 0.64f, 1.0f};
}  // namespace

void UISetting::OnShow(const std::vector<std::any>&) { Refresh(); }

void UISetting::ShowSwitch(engine::Button* button, bool on) {
  if (!button) return;
  // The image and the "lb_state" label are each optional; a button that lacks one still shows the
  // other.
  if (auto* image = button->node()->GetComponent<engine::Image>()) image->SetColor(on ? kOnColour : kOffColour);
  if (engine::Node* state = button->node()->Find("lb_state"))
    PanelWidgets::SetText(state->GetComponent<engine::Text>(), PanelWidgets::Localised(on ? "Setting_On" : "Setting_Off"));
}

void UISetting::Refresh() {
  SystemManager& settings = SystemManager::Instance();
  ShowSwitch(btnSound, settings.Sound());
  ShowSwitch(btnMusic, settings.Music());
  ShowSwitch(btnVibration, settings.Vibration());
}

void UISetting::OnClick(std::string name) {
  SystemManager& settings = SystemManager::Instance();
  if (name == "btnSound") {
    settings.SetSound();
  } else if (name == "btnMusic") {
    // SetMusic takes the wanted value, so the current one is inverted here; the other two setters
    // take no argument.
    settings.SetMusic(!settings.Music());
  } else if (name == "btnVibration") {
    settings.SetVibration();
    // Turned on, it answers at once, as the sound switch does with its click.
    settings.PlayButtonVibrate();
  } else {
    BaseUI::OnClick(std::move(name));
    // Names passed to the base change no switch, so the repaint is skipped.
    return;
  }
  Refresh();
}

void UISetting::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("btnSound", btnSound);
  v.Field("btnMusic", btnMusic);
  v.Field("btnVibration", btnVibration);
}
