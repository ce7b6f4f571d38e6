/*
 * Measures the frame rate each update and lays out a foldable column of buttons from a list of
 * captioned callbacks. Adding an entry only stores it while the column is folded; opening it
 * redraws everything. Redraw hides the pooled nodes and AddButton switches on those the list
 * needs, cloning the template for a slot used for the first time. The pooled nodes and their
 * actions are two vectors with the same index, so they must grow together.
 */
#include "ui/debug/UIFPS.h"

#include <algorithm>

#include "core/text/TextFormat.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "presentation/resolution/ResolutionManager.h"
#include "ui/debug/DeveloperEntries.h"
#include "ui/form/FormRegistry.h"

TIDY_REGISTER_COMPONENT(UIFPS)
TIDY_REGISTER_FORM(UIFPS)

void UIFPS::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("lb_fps", lb_fps);
  v.Field("btnOpen", btnOpen);
  v.Field("btnTemplate", btnTemplate);
}

void UIFPS::Awake() {
  BaseUI::Awake();
  if (lb_fps) {
    lb_fps->SetFontSize(FONTSIZE);
    lb_fps->SetText(fpsText);
  }
  if (btnTemplate) btnTemplate->SetActive(false);
  if (!btnOpen || !btnTemplate) ErrLog("the overlay's btnOpen or btnTemplate is not set; it shows the frame rate only");
  AddDeveloperEntries(*this);
}

void UIFPS::OnShow(const std::vector<std::any>&) { Redraw(); }

void UIFPS::AddGMInfo(GMInfo info) {
  list.push_back(std::move(info));
  if (isOpen) Redraw();
}

void UIFPS::AddGMInfo(std::function<void()> callBack, std::string content) {
  AddGMInfo(GMInfo{std::move(content), std::move(callBack)});
}

UIFPS::SlotRect UIFPS::ButtonSlot(int index, int screenHeight) const {
  // With the default sizes and a height of 1334 this is 1334 / 70 - 1 = 18. The lower bound of 1
  // keeps the division below valid on a very short screen.
  const int rows = std::max(1, (screenHeight - initPosY) / height - 1);
  int x = initPosX;
  // With 18 rows, slot 18 still lies in the first column at (40, 1260), while slot 19 becomes
  // column 1, row 1, at (280, 70).
  if (index > rows) {
    const int column = index / rows;
    x = initPosX + width * column;
    index -= column * rows;
  }
  return {x, initPosY + index * height, width, height};
}

int UIFPS::ScreenHeight() const {
  return rectTransform && rectTransform->height() > 0 ? static_cast<int>(rectTransform->height()) : 1334;
}

void UIFPS::AddButton(std::function<void()> callback, const std::string& name, int index) {
  if (!btnTemplate || index < 0) return;
  if (static_cast<int>(drawn.size()) <= index) {
    drawn.resize(index + 1, nullptr);
    slotActions.resize(index + 1);
  }
  slotActions[index] = std::move(callback);
  engine::Node*& slot = drawn[index];
  if (!slot) {
    slot = node()->scene()->Instantiate(*btnTemplate, node());
    // The slot's one listener looks its action up when pressed: an action may redraw the column
    // (and so replace the actions) while its own button is still calling it.
    if (auto* button = slot->GetComponent<engine::Button>())
      button->AddClickListener([self = engine::Weak<UIFPS>(this), index] {
        UIFPS* me = self.Get();
        if (!me || index >= static_cast<int>(me->slotActions.size())) return;
        // Runs a copy, because a redraw inside the action assigns slotActions[index] and would
        // destroy the function while it runs.
        const std::function<void()> run = me->slotActions[index];
        if (run) run();
      });
  }
  slot->SetActive(true);
  const SlotRect r = ButtonSlot(index, ScreenHeight());
  if (auto* rect = slot->GetComponent<engine::RectTransform>()) {
    rect->SetAnchors(glm::vec2(0, 1), glm::vec2(0, 1));
    rect->SetPivot(glm::vec2(0, 1));
    rect->SetSizeDelta(glm::vec2(r.width, r.height));
    // SlotRect counts y downwards from the top edge, while the anchored position counts upwards,
    // hence the minus sign.
    rect->SetAnchoredPosition(glm::vec2(r.x, -r.y));
  }
  if (auto* caption = slot->GetComponentInChildren<engine::Text>(true)) {
    caption->SetFontSize(FONTSIZE);
    caption->SetText(name);
  }
}

void UIFPS::SetOpen(bool open) {
  isOpen = open;
  Redraw();
}

void UIFPS::Redraw() {
  // Hiding comes before the early return below, so folding the column clears it too.
  for (engine::Node* n : drawn)
    if (n) n->SetActive(false);
  if (lb_fps) lb_fps->node()->SetActive(!isHide);
  if (btnOpen) {
    btnOpen->node()->SetActive(!isOpen);
    // Slot 1 is also the first entry's place; this button shows only while the column is folded,
    // so the two can share it.
    const SlotRect r = ButtonSlot(1, ScreenHeight());
    if (auto* rect = btnOpen->node()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(glm::vec2(r.x, -r.y));
  }
  if (!isOpen) return;
  for (std::size_t i = 0; i < list.size(); ++i) AddButton(list[i].callBack, list[i].content, static_cast<int>(i) + 1);
}

std::vector<engine::Button*> UIFPS::DrawnButtons() const {
  std::vector<engine::Button*> buttons;
  for (engine::Node* n : drawn)
    if (n && n->activeSelf())
      if (auto* b = n->GetComponent<engine::Button>()) buttons.push_back(b);
  return buttons;
}

float UIFPS::MeasuredFps() {
  if (ResolutionManager* resolution = node()->scene()->FindComponent<ResolutionManager>()) return resolution->FPS();
  // Without the adaptive-resolution manager the overlay counts for itself, in the same half-second windows.
  const double t = engine::Time::realtimeSinceStartup();
  // A negative start means no window has been opened yet.
  if (windowStart < 0) windowStart = t;
  ++frames;
  if (t - windowStart >= 0.5) {
    // 30 counted calls in 0.5 s give 60. Until the first window closes, the result stays 0.
    ownFps = static_cast<float>(frames / (t - windowStart));
    frames = 0;
    windowStart = t;
  }
  return ownFps;
}

void UIFPS::OnUpdate() {
  fpsText = "FPS: " + TextFormat::Fixed(MeasuredFps(), 1);
  // The label is touched only when the rounded text differs; while hidden, just fpsText is kept
  // current.
  if (lb_fps && !isHide && lb_fps->text() != fpsText) lb_fps->SetText(fpsText);
}

void UIFPS::OnClick(std::string name) {
  if (name == "btnOpen") {
    SetOpen(true);
    return;
  }
  BaseUI::OnClick(std::move(name));
}
