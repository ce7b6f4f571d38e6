/*
 * Builds a small canvas tree, a shade with a title and a countdown line, and later changes or
 * destroys it. The node from ShowOverlay is what the other two functions work on, and both accept
 * that there is none, so a headless run needs no special case.
 */
#include "platform/ads/AdOverlay.h"

#include "platform/loop.h"
#include "platform/ui.h"

namespace engine::ads_detail {

namespace {

constexpr int kOverTheGame = 10000;

// Anchors on the parent's corners with zero offsets make the node follow the parent's size.
RectTransform* Stretch(Node* n) {
  auto* rect = n->AddComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  return rect;
}

// The box height follows the font: size 56 gives 89.6. Labels take no touches themselves, and the
// text is returned so the caller can colour it.
Text* Label(Scene& scene, Node* parent, const char* name, const std::string& text, int size, float y) {
  Node* n = scene.CreateNode(name, parent);
  auto* rect = n->AddComponent<RectTransform>();
  rect->SetSizeDelta({700, float(size) * 1.6f});
  rect->SetAnchoredPosition({0, y});
  auto* label = n->AddComponent<Text>();
  label->SetFontSize(size);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  label->SetText(text);
  return label;
}

std::string SecondsLeft(const char* what, int seconds) {
  return std::string(what) + " in " + std::to_string(seconds) + " s";
}

}  // namespace

// Every check comes before the first node is created, so a refusal leaves nothing behind in the
// scene.
Node* ShowOverlay(const std::string& title, const char* what, int seconds) {
  Scene* scene = Scene::Current();
  FrameLoop* loop = FrameLoop::Current();
  if (!scene || !loop || !loop->backend() || loop->backend()->IsHeadless()) return nullptr;
  Node* root = scene->CreateNode("SimulatedAdvertisement");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = kOverTheGame;
  root->AddComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;
  root->AddComponent<GraphicRaycaster>();
  Stretch(root);
  Node* shade = scene->CreateNode("shade", root);
  Stretch(shade);
  shade->AddComponent<Image>()->SetColor({0.05f, 0.06f, 0.1f, 0.92f});
  Label(*scene, root, "title", title, 56, 40)->SetColor({1, 1, 1, 1});
  Label(*scene, root, "subtitle", SecondsLeft(what, seconds), 32, -40)->SetColor({0.75f, 0.8f, 0.9f, 1});
  return root;
}

// Finds the line by the name "subtitle", which must match the one given in ShowOverlay.
void SetOverlaySeconds(Node* overlay, const char* what, int seconds) {
  if (!overlay) return;
  if (Node* n = overlay->Find("subtitle"))
    if (auto* label = n->GetComponent<Text>()) label->SetText(SecondsLeft(what, seconds));
}

// The node may already be gone with its scene; clearing the handle makes a second call harmless.
void HideOverlay(Weak<Node>& overlay) {
  if (Node* n = overlay.Get())
    if (Scene* scene = n->scene()) scene->Destroy(n);
  overlay = Weak<Node>();
}

}  // namespace engine::ads_detail
