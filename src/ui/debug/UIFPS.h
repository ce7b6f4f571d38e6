#pragma once
// The developer overlay: the frame rate in the top-left corner and, behind a "∨" button, a column
// of developer buttons (GMInfo entries). It sits on the debug layer above every panel and stays open
// when the scene switch closes the other forms. Shown with the command line's --debug-overlay.
//
//   if (auto* fps = UI::Instance()->GetForm<UIFPS>(false)) fps->AddGMInfo([] { ... }, "Gold +1000");
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class UIFPS : public BaseUI {
  TIDY_COMPONENT("UIFPS")
  TIDY_TYPE_NAME("UIFPS")

 public:
  static std::string getPath() { return "UI/UIFPS"; }

  struct GMInfo {
    std::string content;
    std::function<void()> callBack;
  };
  // A button's place, in canvas units from the top-left corner.
  struct SlotRect {
    int x, y, width, height;
    bool operator==(const SlotRect&) const = default;
  };

  static constexpr int FONTSIZE = 30;
  int initPosX = 40;
  int initPosY = 0;
  int width = 240;
  int height = 70;

  std::string fpsText = "FPS";
  std::vector<GMInfo> list;
  bool isOpen = false;
  bool isHide = false;

  // --- designer fields ---
  engine::Text* lb_fps = nullptr;
  engine::Button* btnOpen = nullptr;
  // Hidden button the developer buttons are cloned from (a Button with a Text below it).
  engine::Node* btnTemplate = nullptr;

  void AddGMInfo(GMInfo info);
  void AddGMInfo(std::function<void()> callBack, std::string content);
  // Puts a button captioned `name` into slot `index`; pressing it runs `callback`.
  void AddButton(std::function<void()> callback, const std::string& name, int index);
  // Where slot `index` lies on a screen `screenHeight` high: one column while the slots fit, then
  // further columns to the right.
  SlotRect ButtonSlot(int index, int screenHeight) const;
  // Opens or folds the column of developer buttons.
  void SetOpen(bool open);
  // The developer buttons drawn now, in slot order.
  std::vector<engine::Button*> DrawnButtons() const;

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  void OnUpdate() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  float MeasuredFps();
  void Redraw();
  int ScreenHeight() const;

  std::vector<engine::Node*> drawn;  // pooled button nodes, one per slot used so far
  std::vector<std::function<void()>> slotActions;
  // Frame rate measured here when the scene has no adaptive-resolution manager.
  int frames = 0;
  double windowStart = -1;
  float ownFps = 0;
};
