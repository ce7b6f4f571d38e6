/*
 * Plays a form's entry and exit as tweens on its own node and ties its listeners and hooks to
 * them. ShowForm starts the entry and, without waiting for it, registers the listeners and calls
 * OnShow; CloseForm leads through the exit tween to OnCloseFormFinish, which hides the canvas. The
 * closing flag links the two paths, so that a show arriving during an exit can cancel it. Awake
 * has to run before either, since the effects use canvasGroup unchecked.
 */
#include "ui/form/BaseUI.h"

#include "core/language/LanguageComponent.h"
#include "core/sound/GameSound.h"
#include "platform/tween.h"
#include "ui/form/UI.h"
#include "ui/form/UICanvas.h"

using engine::Ease;
using engine::Tweens;

void BaseUI::Awake() {
  BaseMonBehaviour::Awake();
  for (IButton* button : addCloseBtnListenerList) {
    if (!button) {
      ErrLog("当前有按钮丢失 检测面板");
      continue;
    }
    // The button holds only a weak handle, so a click that comes after the form is gone does
    // nothing.
    button->AddClickListener([self = engine::Weak<BaseUI>(this)] {
      if (BaseUI* me = self.Get()) me->CloseForm();
    });
  }
  // Listeners follow showing: only the forms on screen write their texts again.
  RegEvent(EventEnum::LanguageChange, [this] { RewriteTexts(); });
  rectTransform = node()->GetOrAddComponent<engine::RectTransform>();
  canvasGroup = node()->GetOrAddComponent<engine::CanvasGroup>();
  // Zero, not the template's own placement: once closed, a form placed elsewhere rests at its
  // parent's origin.
  initPos = glm::vec3(0.0f);
}

void BaseUI::RewriteTexts() {
  for (LanguageComponent* caption : node()->GetComponentsInChildren<LanguageComponent>()) caption->Fill();
  OnLanguageChange();
}

void BaseUI::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("ShowEffectType", ShowEffectType);
  v.Field("CloseEffectType", CloseEffectType);
  v.Field("ShowEffectTime", ShowEffectTime);
  v.Field("CloseEffectTime", CloseEffectTime);
  // The visitor works on components, so the buttons are cross-cast to a temporary list and back.
  // An entry that is no IButton becomes null and stays in the list; Awake reports and skips it.
  std::vector<engine::Component*> slots;
  for (IButton* button : addCloseBtnListenerList) slots.push_back(dynamic_cast<engine::Component*>(button));
  v.ComponentListField("addCloseBtnListenerList", slots, [](engine::Component* c) -> engine::Component* {
    return dynamic_cast<IButton*>(c) ? c : nullptr;
  });
  addCloseBtnListenerList.clear();
  for (engine::Component* c : slots) addCloseBtnListenerList.push_back(dynamic_cast<IButton*>(c));
  v.Field("initScale", initScale);
  v.Field("isShowBg", isShowBg);
  v.Field("layer", layer);
}

void BaseUI::ShowForm(const std::vector<std::any>& args) {
  // Panels (the forms over a dimmed backdrop) slide in with a sound; the HUD and effects come quietly.
  if (isShowBg) GameSound::Play("Whoosh", 0.6f);
  ShowFormAction();
  RegisterEvent();
  OnShow(args);
}

void BaseUI::ShowFormAction() {
  if (closing) {
    // Shown again while leaving: the exit is called off (its end would hide a showing form), and the
    // entry starts from the rest state rather than from wherever the exit had got to.
    Tweens::Kill(node());
    closing = false;
    RestoreRestState();
  }
  // A slide sets and animates one axis and keeps the other. With a distance of 750, FromRight
  // starts at x = 750 and runs to 0.
  const glm::vec2 wh = SlideDistance();
  engine::Node* n = node();
  const float t = ShowEffectTime;
  const glm::vec3 p = n->localPosition();
  switch (ShowEffectType) {
    case ShowEffectEnum::None:
      break;
    case ShowEffectEnum::FromTop:
      n->SetLocalPosition({p.x, initPos.y + wh.y, p.z});
      Tweens::LocalMoveY(n, initPos.y, t);
      break;
    case ShowEffectEnum::FromBottom:
      n->SetLocalPosition({p.x, initPos.y - wh.y, p.z});
      Tweens::LocalMoveY(n, initPos.y, t);
      break;
    case ShowEffectEnum::FromLeft:
      n->SetLocalPosition({initPos.x - wh.x, p.y, p.z});
      Tweens::LocalMoveX(n, initPos.x, t);
      break;
    case ShowEffectEnum::FromRight:
      n->SetLocalPosition({initPos.x + wh.x, p.y, p.z});
      Tweens::LocalMoveX(n, initPos.x, t);
      break;
    case ShowEffectEnum::FromCenter:
      n->SetLocalScale(glm::vec3(initScale));
      Tweens::Scale(n, 1.0f, t).SetEase(Ease::OutBack);
      break;
    case ShowEffectEnum::FormCenterAndFadeIn:
      n->SetLocalScale(glm::vec3(initScale));
      canvasGroup->SetAlpha(0);
      Tweens::Scale(n, 1.0f, t).SetEase(Ease::OutBack);
      Tweens::Fade(canvasGroup, 1.0f, t);
      break;
    case ShowEffectEnum::FadeIn:
      canvasGroup->SetAlpha(0);
      Tweens::Fade(canvasGroup, 1.0f, t);
      break;
  }
}

void BaseUI::CloseForm() {
  if (!uiCanvas) {
    ErrLog("没有找到画布节点");
    return;
  }
  if (!uiCanvas->isShow) {
    Log("界面已经关闭");
    return;
  }
  // An entry still running would pull against the exit on the same node.
  Tweens::Kill(node());
  UnRegisterEvent();
  // Existing() avoids creating a manager just to close a form. Removing a canvas that
  // UI::CloseForm already took out does nothing.
  if (UI* ui = UI::Existing()) ui->RemoveShowingForm(uiCanvas);
  CloseFormAction();
}

void BaseUI::CloseFormAction() {
  const glm::vec2 wh = SlideDistance();
  engine::Node* n = node();
  const float t = CloseEffectTime;
  auto finish = [self = engine::Weak<BaseUI>(this)] {
    if (BaseUI* me = self.Get()) me->OnCloseFormFinish();
  };
  // Set before the switch because None finishes inside it and clears the flag; set afterwards, it
  // would stay true on a hidden form.
  closing = true;
  switch (CloseEffectType) {
    case CloseEffectEnum::None:
      OnCloseFormFinish();
      break;
    case CloseEffectEnum::ToTop:
      Tweens::LocalMoveY(n, initPos.y + wh.y, t).OnComplete(finish);
      break;
    case CloseEffectEnum::ToBottom:
      Tweens::LocalMoveY(n, initPos.y - wh.y, t).OnComplete(finish);
      break;
    case CloseEffectEnum::ToLeft:
      Tweens::LocalMoveX(n, initPos.x - wh.x, t).OnComplete(finish);
      break;
    case CloseEffectEnum::ToRight:
      Tweens::LocalMoveX(n, initPos.x + wh.x, t).OnComplete(finish);
      break;
    case CloseEffectEnum::ToCenter:
      Tweens::Scale(n, initScale, t).SetEase(Ease::InBack).OnComplete(finish);
      break;
    case CloseEffectEnum::ToCenterAndFadeOut:
      // Both run for the same time; the scale's end is the close's end, so it is reported once.
      Tweens::Fade(canvasGroup, 0.0f, t);
      Tweens::Scale(n, initScale, t).SetEase(Ease::InBack).OnComplete(finish);
      break;
    case CloseEffectEnum::FadeOut:
      Tweens::Fade(canvasGroup, 0.0f, t).OnComplete(finish);
      break;
  }
}

// The canvas is hidden last, so OnClose runs with the form back at rest and isShow still true.
void BaseUI::OnCloseFormFinish() {
  closing = false;
  RestoreRestState();
  OnClose();
  if (uiCanvas) uiCanvas->ShowActive(false);
}

// Resets alpha, position and scale whichever effect ran, because an entry sets only what it
// animates: after ToCenter leaves the scale at 0.4, a FromTop entry would otherwise slide in a
// shrunken form.
void BaseUI::RestoreRestState() {
  canvasGroup->SetAlpha(1);
  node()->SetLocalPosition(initPos);
  node()->SetLocalScale(glm::vec3(1.0f));
}

// The layout is updated first so that the sizes read are current; a missing rect counts as zero. A
// 600 x 800 form in a 750 x 1334 parent gives (375 + 300, 667 + 400) = (675, 1067), which puts a
// centred form just past the edge.
glm::vec2 BaseUI::SlideDistance() {
  engine::RectTransform* parent = rectTransform ? rectTransform->parentRect() : nullptr;
  if (uiCanvas && uiCanvas->canvas) uiCanvas->canvas->UpdateLayout();
  const glm::vec2 canvasSize = parent ? parent->rect().size() : glm::vec2(0.0f);
  const glm::vec2 formSize = rectTransform ? rectTransform->rect().size() : glm::vec2(0.0f);
  return canvasSize * 0.5f + formSize * 0.5f;
}
