#pragma once
// The canvas that holds one form (and its background shade): showing it turns the canvas, its hit
// testing and its node on together, hiding turns them off.
#include <string>

#include "core/component/BaseMonBehaviour.h"
#include "platform/ui.h"
#include "ui/form/UILayer.h"

class BaseUI;

class UICanvas : public BaseMonBehaviour {
  TIDY_COMPONENT("UICanvas")
  TIDY_TYPE_NAME("UICanvas")

 public:
  engine::Canvas* canvas = nullptr;
  engine::GraphicRaycaster* graphicRaycaster = nullptr;
  engine::Node* bg = nullptr;  // the background shade, or none
  UILayer layer = UILayer::NONE;
  BaseUI* baseUI = nullptr;
  bool isShow = false;

  void ShowActive(bool show);
  void SetBaseUI(BaseUI* form, engine::Node* shade);
  void SetBaseUI(BaseUI* form) { SetBaseUI(form, nullptr); }
};
