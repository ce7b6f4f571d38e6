#include "ui/form/UICanvas.h"

#include "platform/resources.h"
#include "ui/form/BaseUI.h"

TIDY_REGISTER_COMPONENT(UICanvas)

void UICanvas::ShowActive(bool show) {
  isShow = show;
  if (graphicRaycaster) graphicRaycaster->SetEnabled(show);
  // A hidden canvas leaves the UI camera's layer, so nothing of it is drawn or hit.
  node()->SetLayer(engine::LayerMask::NameToLayer(show ? "UI" : "Default"));
  if (canvas) canvas->SetEnabled(show);
  node()->SetActive(show);
}

void UICanvas::SetBaseUI(BaseUI* form, engine::Node* shade) {
  baseUI = form;
  bg = shade;
  if (form) form->uiCanvas = this;
}
