#include "ui/hud/UIMain.h"

#include <algorithm>

#include "core/events/EventManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "ui/fly/FlyReward.h"
#include "ui/form/FormRegistry.h"
#include "ui/form/UI.h"
#include "ui/form/UICanvas.h"
#include "ui/house/PanelWidgets.h"
#include "ui/hud/UnlockCheer.h"
#include "model/house/BaseHouse.h"
#include "model/world/WorldInfo.h"
#include "platform/camera.h"
#include "presentation/camera/FollowComponent.h"

TIDY_REGISTER_COMPONENT(UIMain)
TIDY_REGISTER_FORM(UIMain)

namespace {
// The hero's model, when the boot has made the worlds (a HUD shown on its own has none).
const K537_Game::HeroInfo* Hero() {
  return K537_Game::WorldManager::HasInstance() ? K537_Game::WorldManager::Instance().ClientCharacter() : nullptr;
}
int HeroLevel() { return Hero() ? Hero()->Level() : 1; }
double Gold() { return PlayerInfo::PlayerManager::HasInstance() ? PlayerInfo::PlayerManager::Instance().Gold() : 0; }
}  // namespace

void UIMain::Awake() {
  BaseUI::Awake();
  if (!control || !MoveNode) ErrLog("the joystick's control or MoveNode is not set; the hero cannot be steered by touch");
  RegEvent(EventEnum::TouchStartWithOutUI, [this](const glm::vec3& p) { OnTouchStart(p); });
  RegEvent(EventEnum::TouchMoveWithOutUI, [this](const glm::vec3& p) { OnTouchMove(p); });
  RegEvent(EventEnum::TouchEnd, [this](const glm::vec3& p) { OnTouchEnd(p); });
  firstSaleDone = std::make_unique<SaveBoolData>("isFirstSaleDone", false);
  // A save from before the hint existed has been played already: it needs no first hint.
  if (!firstSaleDone->Data() && (Gold() > 0 || HeroLevel() > 1))
    firstSaleDone->SetValue(true);
  RegEvent(EventEnum::GetGold, [this](double amount) {
    if (amount > 0 && firstSaleDone && !firstSaleDone->Data()) firstSaleDone->SetValue(true);
  });
  RegEvent(EventEnum::UnlockWorld, [](K537_Game::WorldInfo* world) {
    if (world) UnlockCheer::Cheer(UnlockCheer::TextFor(*world));
  });
  RegEvent(EventEnum::UnlockHouse, [](K537_Game::BaseHouse* house) {
    if (house) UnlockCheer::Cheer(UnlockCheer::TextFor(*house));
  });
  RegEvent(EventEnum::FlyReward, [this] {
    if (!flyReward) return;
    flyReward->node()->SetActive(true);
    flyReward->StartFly();
  });
}

void UIMain::RefreshHint() {
  if (!hint) return;
  const bool show = firstSaleDone && !firstSaleDone->Data();
  if (hint->activeSelf() != show) hint->SetActive(show);
  if (!show) return;
  const K537_Game::HeroInfo* hero = Hero();
  const std::string_view key = hero && hero->BagRubbishCount() > 0 ? kHintSell
                               : engine::Input::isHandheld()        ? kHintCollectTouch
                                                                    : kHintCollect;
  // Written only when the step changes: the hint costs nothing while it stands.
  if (key == shownHint) return;
  shownHint = key;
  PanelWidgets::SetText(lb_hint, PanelWidgets::Localised(key));
}

void UIMain::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("hint", hint);
  v.Field("lb_hint", lb_hint);
  v.Field("control", control);
  v.Field("MoveNode", MoveNode);
  v.Field("flyReward", flyReward);
}

void UIMain::OnShow(const std::vector<std::any>&) {
  if (control) control->node()->SetActive(false);
  steering = false;
}

void UIMain::OnUpdate() {
  // A panel that opens under a drag (the hero walked onto a house mat) takes the hero's steering.
  if (steering && TownBlocked()) OnTouchEnd(glm::vec3(0.0f));
  RefreshHint();
  TellCameraTheColumns();
}

void UIMain::TellCameraTheColumns() {
  // Measured again for a few frames after the window changes shape: the layout follows a frame late.
  const glm::ivec2 screen(engine::Screen::width(), engine::Screen::height());
  if (screen != measuredScreen) measuredScreen = screen, columnFrames = kColumnFrames;
  if (columnFrames == 0) return;
  --columnFrames;
  if (!follow.Get())
    if (engine::Scene* scene = node()->scene()) follow = engine::Weak<FollowComponent>(scene->FindComponent<FollowComponent>(true));
  FollowComponent* target = follow.Get();
  if (!target) {
    columnFrames = kColumnFrames;  // the hero is not in the town yet
    return;
  }
  float left = 0, right = 0, top = 0;
  for (const char* name : {"btnTask", "btnAchievement", "btnSetting", "btnSpin", "btnShop"}) {
    engine::Node* button = node()->Find(name);
    auto* rect = button && button->activeInHierarchy() ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const engine::Rect r = engine::RectTransformUtility::ScreenRect(rect);
    // A button in the left half makes the left column, one in the right half the right column; the
    // margin beside it is the button's own edge margin again.
    const float margin = std::min(r.xMin(), static_cast<float>(screen.x) - r.xMax());
    top = std::max(top, r.yMax() + margin);
    if (r.xMin() + r.xMax() < static_cast<float>(screen.x))
      left = std::max(left, r.xMax() + margin);
    else
      right = std::max(right, static_cast<float>(screen.x) - r.xMin() + margin);
  }
  target->SetScreenColumns(left, right, top);
}

bool UIMain::TownBlocked() {
  const IFormService* forms = IFormService::Current();
  return forms && forms->BlocksTown();
}

void UIMain::OnClick(std::string name) {
  IFormService* forms = IFormService::Current();
  if ((name == "btnSpin" || name == "btnShop" || name == "btnSetting") && forms) {
    forms->ShowForm(name == "btnSpin" ? "UISpin" : name == "btnShop" ? "UIShop" : "UISetting", {});
    return;
  }
  BaseUI::OnClick(std::move(name));
}

bool UIMain::ToLocal(engine::RectTransform* rect, const glm::vec3& p, glm::vec2& local) const {
  const engine::Camera* camera = uiCanvas && uiCanvas->canvas ? uiCanvas->canvas->EventCamera() : nullptr;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, glm::vec2(p), camera, local);
}

void UIMain::OnTouchStart(const glm::vec3& p) {
  if (!control || !MoveNode || TownBlocked()) return;
  steering = true;
  control->node()->SetActive(true);
  glm::vec2 local(0.0f);
  if (ToLocal(rectTransform, p, local)) {
    // The whole joystick stays on the form, which keeps to the screen's safe area: a drag begun on a
    // phone's home bar shows it just above.
    if (rectTransform) {
      const engine::Rect area = rectTransform->rect();
      const glm::vec2 half = control->rect().size() * 0.5f;
      if (area.width > 2 * half.x) local.x = std::clamp(local.x, area.xMin() + half.x, area.xMax() - half.x);
      if (area.height > 2 * half.y) local.y = std::clamp(local.y, area.yMin() + half.y, area.yMax() - half.y);
    }
    control->node()->SetLocalPosition({local, 0.0f});
  }
  if (ToLocal(control, p, local)) {
    const float reach = (control->width() - MoveNode->width()) / 2;
    const float length = glm::length(local);
    if (length > reach && length > kDeadZone) local *= reach / length;
    MoveNode->node()->SetLocalPosition({local, 0.0f});
  }
}

void UIMain::OnTouchMove(const glm::vec3& p) {
  if (!control || !MoveNode || !steering) return;
  glm::vec2 v(0.0f);
  if (!ToLocal(control, p, v)) return;
  const float reach = (control->width() - MoveNode->width()) / 2;
  const float length = glm::length(v);
  // A finger back on its start point must stop the hero, but the screen-to-canvas conversion leaves
  // about a thousandth of a unit of noise; a hundredth of a canvas pixel is still no real drag.
  const glm::vec2 d = length > kDeadZone ? v / length : glm::vec2(0.0f);
  MoveNode->node()->SetLocalPosition({d * std::min(length, reach), 0.0f});
  EventManager::Instance().EmitEvent(EventEnum::Character_Move, d);
}

void UIMain::OnTouchEnd(const glm::vec3&) {
  steering = false;
  if (control) control->node()->SetActive(false);
  EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
}
