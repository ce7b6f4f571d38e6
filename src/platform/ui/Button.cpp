#include "platform/ui.h"

namespace engine {

std::string Button::ButtonName() const { return node() ? node()->name() : std::string(); }

void Button::AddClickListener(std::function<void()> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() { listeners_.clear(); }

bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (const Node* n = node(); n; n = n->parent()) {
    const CanvasGroup* g = n->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A listener may add listeners or close the form: run the list as it stood at the click.
  const auto listeners = listeners_;
  for (const auto& l : listeners) l();
}

void Button::SetPressed(bool pressed) {
  pressed_ = pressed;
  ApplyTint();
}

void Button::ApplyTint() {
  if (!targetGraphic) return;
  targetGraphic->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = node()->GetComponent<Graphic>();
  ApplyTint();
}

// Interactable flags and groups change without telling anyone: the tint follows each frame.
void Button::LateUpdate() { ApplyTint(); }

void Button::OnDisable() { SetPressed(false); }

void Button::Fields(FieldVisitor& v) {
  v.Field("interactable", interactable);
  v.Field("targetGraphic", targetGraphic);
  v.Field("normalColor", normalColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
}

}  // namespace engine
