#include "ui/form/UI.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"
#include "ui/form/WorldCanvas.h"

TIDY_REGISTER_COMPONENT(UI)

namespace {

engine::Weak<UI>& ExistingUI() {
  static engine::Weak<UI> ui;
  return ui;
}

}  // namespace

UI* UI::Existing() { return ExistingUI().Get(); }

void UI::Init() {
  ExistingUI() = engine::Weak<UI>(this);
  canvasScaler = {UIWIDTH, UIHEIGHT};
  node()->SetPosition(glm::vec3(0.0f));
  UICamera = CreateCamera(1, "UICamera");
  // Buttons and the touch reader's over-the-UI test need a pointer event system.
  if (!scene()->FindComponent<engine::EventSystem>(true)) node()->AddComponent<engine::EventSystem>();
  // A service registered before (a test's stand-in) keeps its place.
  if (!IFormService::Current()) IFormService::Register(this);
}

void UI::OnDestroy() {
  if (IFormService::Current() == this) IFormService::Register(nullptr);
}

void UI::Fields(engine::FieldVisitor& v) {
  SingletonMonoBehavior<UI>::Fields(v);
  v.Field("copyBg", copyBg);
}

engine::Camera* UI::CreateCamera(float depth, const std::string& name) {
  engine::Node* n = scene()->CreateNode(name, node());
  n->SetLocalPosition({100, 100, 100});
  auto* camera = n->AddComponent<engine::Camera>();
  // Clearing depth only, it draws the forms over what the scene cameras drew.
  camera->clearFlags = engine::CameraClearFlags::Depth;
  camera->cullingMask = engine::LayerMask::GetMask({"UI"});
  camera->orthographic = true;
  camera->farClipPlane = 250;
  camera->depth = depth;
  return camera;
}

UICanvas* UI::CreateCanvas(UILayer layer, const std::string& name) {
  engine::Node* n = scene()->CreateNode(name.empty() ? "Canvas" : name, node());
  n->SetLayer(engine::LayerMask::NameToLayer("UI"));
  n->GetOrAddComponent<engine::RectTransform>();
  auto* canvas = n->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = UICamera;
  canvas->sortingOrder = static_cast<int>(layer);
  auto* scaler = n->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  // Width on tall screens, height on wide ones: every form, laid out for the portrait reference,
  // fits the window whole, and the HUD's corner anchors spread out over the extra room.
  scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
  // ... and between a phone's notch and its home bar, where the form's root is kept (CreateForm).
  scaler->fitSafeArea = true;
  scaler->referenceResolution = canvasScaler == glm::vec2(0.0f) ? glm::vec2(UIWIDTH, UIHEIGHT) : canvasScaler;
  auto* uiCanvas = n->AddComponent<UICanvas>();
  uiCanvas->canvas = canvas;
  uiCanvas->graphicRaycaster = n->AddComponent<engine::GraphicRaycaster>();
  uiCanvas->layer = layer;
  return uiCanvas;
}

engine::Node* UI::CreateBg(engine::Node* parent) {
  if (copyBg) return scene()->Instantiate(*copyBg, parent);
  engine::Node* bg = scene()->CreateNode("bg", parent);
  auto* rect = bg->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  bg->SetLocalPosition(glm::vec3(0.0f));
  bg->SetLocalScale(glm::vec3(1.0f));
  bg->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.3f});
  return bg;
}

UICanvas* UI::Created(const std::string& path) {
  auto it = createDict.find(path);
  if (it == createDict.end()) return nullptr;
  if (UICanvas* canvas = it->second.Get(); canvas && canvas->baseUI) return canvas;
  // Its canvas was destroyed with its scene: the form is made again on demand.
  createDict.erase(it);
  return nullptr;
}

UICanvas* UI::CreateForm(const FormType& type) {
  if (!type.hasPath()) {
    ErrLog("没有找到静态方法:getPath 请先声明方法用于获取路径");
    return nullptr;
  }
  if (UICanvas* existing = Created(type.path)) {
    Log("窗口已经创建 无需创建:" + type.name);
    return existing;
  }
  const engine::Node* templ = engine::Resources::LoadTemplate(type.path);
  if (!templ) {
    ErrLog("创建界面发生错误 地址不存在预制体:" + type.path);
    return nullptr;
  }
  const BaseUI* templateForm = type.find(*templ);
  UICanvas* uiCanvas = CreateCanvas(templateForm ? templateForm->layer : UILayer::NONE, templ->name() + "_Canvas");
  engine::Node* clone = scene()->Instantiate(*templ, uiCanvas->node());
  BaseUI* form = type.find(*clone);
  if (!form) {
    WarnLog("预制件没有绑定组件：" + type.name + " 自动添加组件");
    form = type.add(*clone);
  }
  clone->GetOrAddComponent<engine::SafeAreaFitter>();
  if (form->isShowBg) {
    engine::Node* bg = CreateBg(uiCanvas->node());
    bg->SetAsFirstSibling();
    uiCanvas->SetBaseUI(form, bg);
  } else {
    uiCanvas->SetBaseUI(form);
  }
  uiCanvas->ShowActive(false);
  createDict[type.path] = engine::Weak<UICanvas>(uiCanvas);
  return uiCanvas;
}

UICanvas* UI::ShowForm(const FormType& type, const std::vector<std::any>& args) {
  UICanvas* canvas = type.hasPath() ? Created(type.path) : nullptr;
  if (!canvas) canvas = CreateForm(type);
  if (!canvas) return nullptr;
  if (std::find(showUIList.begin(), showUIList.end(), canvas) == showUIList.end()) showUIList.push_back(canvas);
  canvas->ShowActive(true);
  if (canvas->baseUI->isShowBg) ++shadedShowings;
  canvas->baseUI->ShowForm(args);
  return canvas;
}

void UI::ShowForm(std::string_view formName, std::vector<std::any> args) {
  const FormType* type = FormRegistry::Find(formName);
  if (!type) {
    // A screen this build does not have yet: the game plays on without it.
    WarnLog("ShowForm: no form class is named " + std::string(formName) + "; nothing shown");
    return;
  }
  ShowForm(*type, args);
}

void UI::CloseForm(std::string_view formName) {
  if (const FormType* type = FormRegistry::Find(formName)) CloseForm(*type);
}

bool UI::IsShowing(std::string_view formName) const {
  const FormType* type = FormRegistry::Find(formName);
  if (!type || !type->hasPath()) return false;
  for (const UICanvas* c : showUIList)
    if (c && c->baseUI && ShortTypeName(c->baseUI->FullTypeName()) == type->name) return true;
  return false;
}

bool UI::BlocksTown() const {
  for (const UICanvas* c : showUIList)
    if (c && c->baseUI && c->baseUI->isShowBg) return true;
  return false;
}

bool UI::CloseTopmost() {
  UICanvas* top = nullptr;
  // Highest layer first; within a layer the form shown last lies on top.
  for (UICanvas* c : showUIList)
    if (c && c->baseUI && c->baseUI->isShowBg && (!top || c->layer >= top->layer)) top = c;
  if (!top) return false;
  top->baseUI->OnBack();
  return true;
}

void UI::Update() {
  // Escape on a keyboard; a phone's back action arrives as the same key.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) CloseTopmost();
}

void UI::CloseForm(const FormType& type) {
  if (!type.hasPath()) return;
  UICanvas* canvas = Created(type.path);
  if (!canvas) return;
  RemoveShowingForm(canvas);
  canvas->baseUI->CloseForm();
}

void UI::CloseAllForm() {
  // Backwards, so that taking entries out does not disturb the walk.
  for (std::size_t i = showUIList.size(); i-- > 0;) {
    if (i >= showUIList.size()) continue;  // a form's close took more than itself out
    UICanvas* canvas = showUIList[i];
    const std::string_view name = ShortTypeName(canvas->baseUI->FullTypeName());
    if (name == "UIFPS" || name == "UIMessage") continue;
    RemoveShowingForm(canvas);
    canvas->baseUI->CloseForm();
  }
}

BaseUI* UI::GetForm(const FormType& type, bool needShowErrLog) {
  if (UICanvas* canvas = type.hasPath() ? Created(type.path) : nullptr) return canvas->baseUI;
  if (needShowErrLog) ErrLog("界面还没有初始化:" + type.name);
  return nullptr;
}

void UI::RemoveShowingForm(UICanvas* formNode) { std::erase(showUIList, formNode); }

engine::Canvas* UI::GenerateWorldCanvas(engine::Node* parent, bool needTouch) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  engine::Node* n = scene->CreateNode("Canvas", parent);
  n->SetLayer(engine::LayerMask::NameToLayer("UI"));
  n->SetLocalPosition(glm::vec3(0.0f));
  n->SetLocalEulerAngles(glm::vec3(0.0f));
  n->GetOrAddComponent<engine::RectTransform>();
  auto* canvas = n->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::WorldSpace;
  if (WorldCanvas* world = WorldCanvas::Instance()) canvas->worldCamera = world->ShowCamera;
  if (needTouch) n->AddComponent<engine::GraphicRaycaster>();
  return canvas;
}
