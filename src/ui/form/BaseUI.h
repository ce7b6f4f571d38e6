#pragma once
// The base of every form. A form is created once from its template, inside a canvas of its own, then
// only shown and closed. Its event listeners follow show and close, not activation: they go on the
// bus when it shows and come off when it starts closing.
//
// Show: the entry animation starts from its start state, the listeners register, OnShow(args) runs.
// Close: running tweens of the form stop, listeners come off, the form leaves the showing list, the
// exit animation runs; when it ends the form returns to its rest state, OnClose() runs, and the
// canvas hides. A form closing is still "showing" (its canvas is) until then.
#include <any>
#include <glm/glm.hpp>
#include <vector>

#include "core/component/BaseMonBehaviour.h"
#include "platform/ui.h"
#include "ui/form/CloseEffectEnum.h"
#include "ui/form/ShowEffectEnum.h"
#include "ui/form/UILayer.h"

class UICanvas;

class BaseUI : public BaseMonBehaviour {
  TIDY_TYPE_NAME("BaseUI")

 public:
  ShowEffectEnum ShowEffectType = ShowEffectEnum::None;
  CloseEffectEnum CloseEffectType = CloseEffectEnum::None;
  float ShowEffectTime = 0.2f;
  float CloseEffectTime = 0.2f;
  // Every button here closes the form.
  std::vector<IButton*> addCloseBtnListenerList;
  // The scale at which the centre effects start or end.
  float initScale = 0.4f;
  engine::RectTransform* rectTransform = nullptr;
  // The rest position in the canvas.
  glm::vec3 initPos{0.0f};
  engine::CanvasGroup* canvasGroup = nullptr;
  bool isShowBg = false;
  UILayer layer = UILayer::NONE;
  UICanvas* uiCanvas = nullptr;

  virtual void OnUpdate() {}
  virtual void OnShow(const std::vector<std::any>& args) { (void)args; }
  virtual void OnClose() {}
  // Escape or a phone's back on this form while it lies on top. A form whose only way out is a reward
  // takes the reward here rather than dropping it.
  virtual void OnBack() { CloseForm(); }
  // The player chose another language while the form shows: its captions (LanguageComponent) are
  // written again first, then a form writes what it makes from the table itself.
  virtual void OnLanguageChange() {}

  // Called by the form manager only.
  void ShowForm(const std::vector<std::any>& args);
  // Any code (or a close button) may close a form.
  void CloseForm();
  // The exit animation runs.
  bool IsClosing() const { return closing; }

  void Awake() override;
  // Listeners follow show and close, not activation.
  void OnEnable() override {}
  void OnDisable() override {}
  void Update() override { OnUpdate(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  void ShowFormAction();
  void CloseFormAction();
  void OnCloseFormFinish();
  void RestoreRestState();
  void RewriteTexts();
  // Half the canvas's size plus half the form's: how far a slide starts or ends from the rest place.
  glm::vec2 SlideDistance();

  bool closing = false;
};
