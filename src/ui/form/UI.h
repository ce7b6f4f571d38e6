#pragma once
// The form manager. It creates each form once, on first demand, from the template at the form's
// resource path ("UI/" + class name), inside a canvas of its own drawn by one UI camera; keeps the
// showing forms in the order they were shown; shows and closes them with their animations; and
// puts a shade behind the forms that ask for one. Forms are keyed by their resource path.
//
//   UI::Instance()->ShowForm<UIMessage>({std::string("Not much cash")});
//   if (auto* shop = UI::Instance()->GetForm<UIShop>(false)) ...
//
// It is also the IFormService the boot opens forms through, by class name (FormRegistry).
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/IFormService.h"
#include "core/SingletonMonoBehavior.h"
#include "platform/camera.h"
#include "platform/ui.h"
#include "ui/form/BaseUI.h"
#include "ui/form/FormType.h"
#include "ui/form/IEffectInterface.h"
#include "ui/form/UICanvas.h"
#include "ui/form/UILayer.h"

class UI : public SingletonMonoBehavior<UI>, public IFormService {
  TIDY_COMPONENT("UI")
  TIDY_TYPE_NAME("UI")

 public:
  static constexpr int UIWIDTH = 750;
  static constexpr int UIHEIGHT = 1334;

  engine::Camera* UICamera = nullptr;
  // Template of the background shade; without one, a plain 30 % black rectangle.
  engine::Node* copyBg = nullptr;
  // Reference resolution of new canvases; (0, 0) means the default.
  glm::vec2 canvasScaler{0.0f};

  // The manager without creating it (nullptr when none exists).
  static UI* Existing();

  template <class T>
  UICanvas* CreateForm() {
    return CreateForm(FormType::Of<T>());
  }
  template <class T>
  UICanvas* ShowForm() {
    return ShowForm(FormType::Of<T>(), {});
  }
  template <class T, class K>
  UICanvas* ShowForm(const std::vector<K>& args) {
    std::vector<std::any> boxed(args.begin(), args.end());
    return ShowForm(FormType::Of<T>(), boxed);
  }
  template <class T>
  void CloseForm() {
    CloseForm(FormType::Of<T>());
  }
  template <class T>
  T* GetForm(bool needShowErrLog) {
    return dynamic_cast<T*>(GetForm(FormType::Of<T>(), needShowErrLog));
  }

  // By form type (what the templates above and the registry's names come down to).
  UICanvas* CreateForm(const FormType& type);
  UICanvas* ShowForm(const FormType& type, const std::vector<std::any>& args);
  void CloseForm(const FormType& type);
  BaseUI* GetForm(const FormType& type, bool needShowErrLog);

  // Closes every showing form but the frame-rate overlay and the message toast.
  void CloseAllForm() override;
  // IFormService: a form by class name, as registered with FormRegistry.
  void ShowForm(std::string_view formName, std::vector<std::any> args) override;
  void CloseForm(std::string_view formName) override;
  bool IsShowing(std::string_view formName) const override;
  unsigned long ShadedShowings() const override { return shadedShowings; }
  // A showing form has a shade: it covers the town, which then takes no steering.
  bool BlocksTown() const override;
  // The topmost shaded form's back action (what Escape and a phone's back do: it closes, or takes the
  // reward a form offers as its only way out); false when none shows.
  bool CloseTopmost();

  int GetShowFormCount() const { return static_cast<int>(showUIList.size()); }
  const std::vector<UICanvas*>& ShowUIList() const { return showUIList; }
  void RemoveShowingForm(UICanvas* formNode);

  IEffectInterface* EffectInterface() const { return effectInterface; }
  void SetEffectInterface(IEffectInterface* provider) { effectInterface = provider; }

  // A world-space canvas under `parent`, seen through WorldCanvas's camera; touchable on request.
  static engine::Canvas* GenerateWorldCanvas(engine::Node* parent, bool needTouch);

  void Init() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Camera* CreateCamera(float depth, const std::string& name);
  UICanvas* CreateCanvas(UILayer layer, const std::string& name);
  engine::Node* CreateBg(engine::Node* parent);
  UICanvas* Created(const std::string& path);

  std::map<std::string, engine::Weak<UICanvas>> createDict;
  std::vector<UICanvas*> showUIList;
  IEffectInterface* effectInterface = nullptr;
  unsigned long shadedShowings = 0;
};
