/*
 * Lists the active UI as flat elements with a path, rectangles and text, and tells whether a press
 * would reach them. Collect() lays out the canvases, then a Walker goes down each root canvas and
 * appends to one list. Hit tests raycast at TapPoint() and let Reaches() judge the topmost node
 * found. Find(), the tap check and the JSON dump build on these, and PathOf() must name nodes just
 * as the walk does, or the messages would cite paths that cannot be looked up.
 */
#include "drive/UiProbe.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "drive/WindowPixels.h"
#include "platform/log.h"

namespace drive {

namespace {

constexpr std::string_view kCanvasSuffix = "_Canvas";

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Starts at the node itself. A disabled component is passed over and the climb goes on, so an
// enabled one further up can still be found.
template <class T>
T* InParents(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->parent())
    if (T* t = n->GetComponent<T>(); t && t->enabled()) return t;
  return nullptr;
}

// A node's name in a path; the second and later of same-named siblings (list rows) get their
// place among them, "child[1]", so that every path names one element.
std::string Segment(const engine::Node& node) {
  const engine::Node* parent = node.parent();
  if (!parent) return node.name();
  int before = 0;
  // Hidden siblings count too, so showing or hiding a row does not rename the others. Three nodes
  // named "child" become "child", "child[1]" and "child[2]".
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    const engine::Node* sibling = parent->child(i);
    if (sibling == &node) break;
    if (sibling->name() == node.name()) ++before;
  }
  return before == 0 ? node.name() : node.name() + "[" + std::to_string(before) + "]";
}

// The form manager wraps each form in a canvas named after it; that wrapper is no part of a path.
struct FormRoot {
  std::string form;
  bool wrapped = false;
};

// "Shop_Canvas" gives form "Shop", wrapped; a canvas without the suffix is its own form and keeps
// its name in the path.
FormRoot FormOf(const engine::Node& canvasNode) {
  const std::string& name = canvasNode.name();
  if (EndsWith(name, kCanvasSuffix)) return {name.substr(0, name.size() - kCanvasSuffix.size()), true};
  return {name, false};
}

// Holds references to the caller's FormRoot and output list, so it must not outlive the loop pass
// that creates it.
struct Walker {
  const FormRoot& root;
  const engine::Camera* camera;
  bool inWorld;
  std::vector<UiElement>& out;

  void Visit(engine::Node* node, const std::string& parentPath, bool isCanvasRoot) {
    // Leaving here skips the whole subtree below an inactive node.
    if (!node->activeInHierarchy()) return;
    std::string path;
    if (isCanvasRoot && root.wrapped) {
      // The empty path tells the children that they start a path of their own, and keeps the
      // wrapper out of the list.
      path = "";
    } else if (parentPath.empty()) {
      // The form's own node, or something the manager put beside it (the shade): the form comes first.
      path = (root.wrapped && node->name() != root.form) ? root.form + "/" + Segment(*node) : Segment(*node);
    } else {
      path = parentPath + "/" + Segment(*node);
    }
    if (!path.empty()) {
      // A node without a RectTransform is not listed, but its name still counts in the paths of
      // its children.
      if (auto* rect = node->GetComponent<engine::RectTransform>()) Add(node, rect, path);
    }
    // Parents are added before their children and each subtree stays together; TownWatcher::Read
    // depends on this order to match a bag label with its parts.
    for (std::size_t i = 0; i < node->childCount(); ++i) Visit(node->child(i), path, false);
  }

  void Add(engine::Node* node, engine::RectTransform* rect, const std::string& path) {
    UiElement e;
    e.path = path;
    e.form = root.form;
    e.rectTransform = rect;
    e.camera = camera;
    e.inWorld = inWorld;
    e.rect = ScreenToWindow(engine::UiScreenRects::Of(rect, camera));
    // `visible` stays unset when no part shows, which the hit tests and WhyNotTappable() take as
    // off screen.
    if (engine::Rect v; engine::UiScreenRects::Visible(rect, camera, v)) e.visible = ScreenToWindow(v);
    if (auto* text = node->GetComponent<engine::Text>(); text && text->enabled()) e.text = text->text();
    auto* scroll = node->GetComponent<engine::ScrollRect>();
    e.scroll = scroll && scroll->enabled();
    auto* button = node->GetComponent<engine::Button>();
    e.button = button && button->enabled();
    out.push_back(std::move(e));
  }
};

// What a press at the element's visible middle reaches now: the topmost graphic there.
engine::Node* TopAt(glm::vec2 screenPoint) {
  const auto hits = engine::EventSystem::RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().node();
}

// Decides whether a press that lands on `top` belongs to the element. For a button, a hit on its
// label or icon counts, as the nearest enabled button above the hit is compared; a second button
// nested inside takes the press for itself. A scroll area works the same way, and any other
// element must be hit directly.
bool Reaches(const UiElement& e, engine::Node* top) {
  if (!top || !e.rectTransform) return false;
  engine::Node* self = e.rectTransform->node();
  if (e.button) {
    auto* button = self->GetComponent<engine::Button>();
    return InParents<engine::Button>(top) == button && button->IsInteractable();
  }
  if (e.scroll) return InParents<engine::ScrollRect>(top) == self->GetComponent<engine::ScrollRect>();
  return top == self;
}

std::string PathOf(engine::Node* node) {
  // The same naming as the walk, found upwards: up to the root canvas, the wrapper left out.
  std::vector<const engine::Node*> chain;
  for (const engine::Node* n = node; n; n = n->parent()) {
    chain.push_back(n);
    if (auto* c = n->GetComponent<engine::Canvas>(); c && c->isRootCanvas()) break;
  }
  if (chain.empty()) return "";
  const FormRoot root = FormOf(*chain.back());
  std::string path;
  // The chain was gathered from the leaf up, so it is read backwards. The test before the
  // decrement lets the unsigned index end cleanly at 0.
  for (std::size_t i = chain.size(); i-- > 0;) {
    if (i == chain.size() - 1 && root.wrapped) continue;
    // A node beside the form gets the form's name in front, as in the walk: "Shade" inside
    // "Shop_Canvas" becomes "Shop/Shade".
    if (path.empty() && root.wrapped && chain[i]->name() != root.form) path = root.form;
    path += (path.empty() ? "" : "/") + Segment(*chain[i]);
  }
  return path;
}

nlohmann::json RectJson(const engine::Rect& r) {
  // One decimal keeps the dump readable: 12.345 is written as about 12.3.
  auto round1 = [](float v) { return std::round(v * 10.0f) / 10.0f; };
  return {round1(r.x), round1(r.y), round1(r.width), round1(r.height)};
}

}  // namespace

// The layout is forced first so that the rectangles belong to the current state of the UI. With
// `hitTest` each visible element costs a raycast; without it `interactable` is not worked out.
std::vector<UiElement> UiProbe::Collect(bool hitTest) {
  engine::Canvas::ForceUpdateCanvases();
  // Laid out just now, and the walk keeps to the active part of the root canvases.
  const engine::RectTransform::LaidOutReads laidOut;
  std::vector<UiElement> out;
  for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
    const FormRoot root = FormOf(*canvas->node());
    Walker walker{root, canvas->EventCamera(), canvas->renderMode == engine::RenderMode::WorldSpace, out};
    walker.Visit(canvas->node(), "", true);
  }
  if (hitTest)
    for (UiElement& e : out)
      if (e.visible) e.interactable = Reaches(e, TopAt(TapPoint(e)));
  return out;
}

// Collects without hit tests, as FindIn() then makes the single one that is needed.
std::optional<UiElement> UiProbe::Find(const std::string& path) { return FindIn(Collect(false), path); }

std::optional<UiElement> UiProbe::FindIn(const std::vector<UiElement>& elements, const std::string& path) {
  for (const UiElement& e : elements)
    if (e.path == path) {
      // Works on a copy, so the caller's list stays as it was. The hit test is made now, while the
      // rectangles and text are as old as the list.
      UiElement found = e;
      if (found.visible) found.interactable = Reaches(found, TopAt(TapPoint(found)));
      return found;
    }
  return std::nullopt;
}

glm::vec2 UiProbe::TapPoint(const UiElement& e) {
  // The middle of the visible part is used, since the full rectangle's middle may be scrolled
  // away: a visible part at (100, 60) sized 200 by 40 is tapped at (200, 80) in window pixels.
  const engine::Rect r = e.visible ? *e.visible : e.rect;
  return WindowToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

// An empty result means the tap would work. The order of the checks matters: Reaches() also fails
// for a disabled button, so that case is named before the cover is looked for.
std::string UiProbe::WhyNotTappable(const UiElement& e) {
  if (!e.button) return "it is not a button";
  if (!e.visible) return "it is off screen (nothing of it is inside the window and its scroll areas)";
  auto* button = e.rectTransform->node()->GetComponent<engine::Button>();
  if (!button->IsInteractable()) return "it is disabled";
  engine::Node* top = TopAt(TapPoint(e));
  if (Reaches(e, top)) return "";
  if (!top) return "nothing under its middle catches the pointer";
  return "it is covered by " + PathOf(top);
}

std::string UiProbe::DumpJson() {
  nlohmann::json elements = nlohmann::json::array();
  for (const UiElement& e : Collect(true)) {
    nlohmann::json j;
    j["path"] = e.path;
    j["form"] = e.form;
    j["rect"] = RectJson(e.rect);
    // Written as null when off screen, while a missing text leaves its key out altogether.
    j["visible"] = e.visible ? RectJson(*e.visible) : nlohmann::json(nullptr);
    if (e.text) j["text"] = *e.text;
    j["interactable"] = e.interactable;
    if (e.scroll) j["scroll"] = true;
    elements.push_back(std::move(j));
  }
  nlohmann::json dump;
  dump["window"] = {engine::Screen::windowWidth(), engine::Screen::windowHeight()};
  dump["elements"] = std::move(elements);
  // Invalid UTF-8 in a label must not lose the whole dump.
  return dump.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Replaces an existing file. The content is collected only once the file is open, and both
// failures are logged here before the caller gets false.
bool UiProbe::WriteDump(const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    engine::log::Error("UiProbe::WriteDump: cannot write '" + path + "'");
    return false;
  }
  file << DumpJson() << '\n';
  if (!file.good()) {
    engine::log::Error("UiProbe::WriteDump: writing '" + path + "' failed");
    return false;
  }
  return true;
}

}  // namespace drive
