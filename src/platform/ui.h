#pragma once
// UI facility: retained-mode widgets on rectangle nodes, drawn over the 3D picture or in the world.
//
// A UI tree is ordinary scene nodes. Each carries a RectTransform; the root carries a Canvas (with a
// CanvasScaler for screen canvases). Graphics (Image, RawImage, Text) draw their node's rectangle;
// behaviours (Button, ScrollRect, VerticalLayoutGroup, CanvasGroup, Outline) shape and drive them.
// Everything is a registered component with designer fields, so forms are JSON templates (resources.h):
//   { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [600, 400] },
//                                      { "type": "Image", "sprite": "Sprites/Gold" } ] }
//
// Coordinates. A rectangle is measured in its canvas's units (the reference resolution, 750 x 1334,
// scaled by the CanvasScaler); +x right, +y up; rect() is relative to the node's own position, which
// is the rectangle's pivot. A RectTransform keeps its node's local position in step with its anchors:
// a node moved directly (a tween's LocalMoveX) moves its anchored position by as much, so slides and
// layouts agree. World positions of UI nodes are real world positions:
//   screen overlay   world units are screen pixels, origin bottom left (as input.h reports pointers)
//   screen camera    the canvas stands planeDistance in front of its camera, filling its view
//   world space      wherever its node is
// So Camera::WorldToScreenPoint of a camera canvas's node, and the pointer conversions below, agree.
//
// Layout runs in Canvas::ForceUpdateCanvases() (scalers, layout groups, size fitters, anchors): each
// root canvas in its LateUpdate, the renderer and the event system again before they look, and code that
// reads sizes right after changing a tree may call it too (LayoutRebuilder::ForceRebuildLayoutImmediate is
// the same call). A canvas is laid out again only when something its layout reads has changed: the fields
// it reads are set through setters that note the change on their node (Node::NoteLayoutChange), as do
// nodes in a layout when they are activated, reparented, reordered or given components; the screen's size
// and safe area are compared. Between changes the hit test reads the rectangles as the last layout left them.
//
// Drawing (desktop): overlay canvases after every camera, over the whole picture; camera canvases
// after their camera's scene; world canvases in every camera whose culling mask holds their layer,
// depth-tested. Sprites, glyphs and plain colour share one atlas, so a canvas costs a draw call per
// raw image plus one. Headless nothing draws, and layout, hit tests and clicks behave the same.
//
// Implemented in platform/ui/*.cpp; drawn by platform/render/UiPass.cpp. Frame thread only.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace engine {

class Canvas;
class Graphic;
namespace ui {
struct TextCache;
}

// An axis-aligned rectangle: position of its lower left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

// Where text or children sit in a rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
TIDY_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                LowerCenter, LowerRight)

// ---------------------------------------------------------------------------------------------
// A rectangle node: anchors in the parent's rectangle (0..1 each axis), a pivot in its own, the size
// beyond what the anchors span, and the pivot's offset from the anchors' reference point.
// The fields are set through setters, which note a change for the layout (scene.h): a canvas is laid
// out again only when something it reads has changed.
class RectTransform : public Component {
  TIDY_COMPONENT("RectTransform")

 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() { JoinLayout(); }

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 v) { SetLayoutField(anchorMin_, v); }
  void SetAnchorMax(glm::vec2 v) { SetLayoutField(anchorMax_, v); }
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
  }
  void SetPivot(glm::vec2 v) { SetLayoutField(pivot_, v); }
  void SetSizeDelta(glm::vec2 v) { SetLayoutField(sizeDelta_, v); }

  glm::vec2 anchoredPosition();
  void SetAnchoredPosition(glm::vec2 p);
  // The rectangle in the node's own space (the pivot is the origin).
  Rect rect() const;
  float width() const { return rect().width; }
  float height() const { return rect().height; }
  // Sets the size on one axis, whatever the anchors span (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Edges relative to the anchors (lower left, upper right): what stretching rectangles set.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);
  // Lower left, upper left, upper right, lower right, in world space.
  void GetWorldCorners(glm::vec3 corners[4]);

  // The RectTransform of the parent node, or nullptr.
  RectTransform* parentRect() const;
  // Brings the node's local position in line with the anchors (the layout pass does this top-down;
  // conversions do it along their own chain).
  void Sync();
  void SyncChain();

  // While one is alive, conversions take the rectangles where the last layout left them instead of
  // bringing each one's chain in line first: for a walk over the active part of the root canvases
  // right after Canvas::ForceUpdateCanvases (the hit test), where that is so.
  class LaidOutReads {
   public:
    LaidOutReads() { ++laidOutReads_; }
    ~LaidOutReads() { --laidOutReads_; }
    LaidOutReads(const LaidOutReads&) = delete;
    LaidOutReads& operator=(const LaidOutReads&) = delete;
  };

  void Awake() override { Sync(); }
  void Fields(FieldVisitor& v) override;

 private:
  glm::vec2 AnchorReference() const;
  void SyncIfStale();
  static int laidOutReads_;
  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  glm::vec2 anchored_{0.0f};
  glm::vec2 written_{0.0f};  // the local x, y we last put on the node
  bool synced_ = false;
  // Worked out again only after a change was noted anywhere (Node::layoutVersion).
  mutable std::uint64_t parentAt_ = 0, rectAt_ = 0;
  mutable RectTransform* parent_ = nullptr;
  mutable Rect rect_;
  std::uint64_t syncedAt_ = 0;  // the count the last Sync left the node in line at
};

// Pointer and rectangle conversions. `camera` is the canvas's camera: nullptr for overlay canvases.
class RectTransformUtility {
 public:
  // The point of the rectangle's plane under a screen point, in the rectangle's local space; false
  // when the camera's ray runs parallel to that plane.
  static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, glm::vec2 screenPoint, const Camera* camera,
                                                 glm::vec2& localPoint);
  static bool RectangleContainsScreenPoint(RectTransform* rect, glm::vec2 screenPoint, const Camera* camera);
  static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
  // The rectangle's bounds on the screen, through its root canvas's camera.
  static Rect ScreenRect(RectTransform* rect);
  // The part of it the player sees: the screen bounds cut by the viewports of the scroll areas it
  // lies in (what drawing clips to and what the pointer can reach) and by the screen.
  static Rect VisibleScreenRect(RectTransform* rect);
};

// ---------------------------------------------------------------------------------------------
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
TIDY_ENUM_NAMES(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

// The root of a UI tree. Screen canvases size their own rectangle to the screen (divided by the
// scale factor) and place their node; world canvases keep what the template gives them.
class Canvas : public Component {
  TIDY_COMPONENT("Canvas")

 public:
  Canvas() { JoinLayout(); }
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Screen camera: the camera it fills (nullptr: drawn as an overlay). World: the camera pointer
  // events are seen through (nullptr: the main camera).
  Camera* worldCamera = nullptr;
  float planeDistance = 100.0f;
  int sortingOrder = 0;  // higher draws later, on top; hit first

  // Canvas units to screen pixels (the scaler's answer; 1 without a scaler and in the world).
  float scaleFactor() const;
  // The camera conversions go through: nullptr for an overlay (and a camera canvas without camera).
  Camera* EventCamera() const;
  bool isRootCanvas() const;

  // Enabled root canvases, drawing order (sorting order, then the order they were enabled).
  static std::vector<Canvas*> RootCanvases();
  // The same into `out` (cleared first), whose storage a caller keeps from frame to frame.
  static void RootCanvases(std::vector<Canvas*>& out);
  // Lays out every enabled canvas now: places each root, and lays out again the trees where a change
  // was noted since their last layout (Node::NoteLayoutChange) or whose screen changed.
  static void ForceUpdateCanvases();
  // Places the root rectangle (screen canvases) and lays out this canvas's tree if it changed.
  void UpdateLayout();
  // Places only the root (what the conversions need).
  void PlaceRoot();

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  // What the last layout of the tree was made from.
  struct Laid {
    std::uint64_t changes = 0;  // noted in the tree (Node::layoutChanges)
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    float scale = 0.0f;
    int width = 0, height = 0;
    float safe[4] = {0, 0, 0, 0};
    bool operator==(const Laid&) const = default;
  };
  Laid Now(float scale) const;
  void Place(float scale);
  Laid laid_;
  bool laidOut_ = false;
  std::uint64_t enableSerial_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
TIDY_ENUM_NAMES(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
// How a scale-with-screen-size canvas meets a screen of another shape: blend the width and height
// ratios by matchWidthOrHeight, or take the smaller one (Expand: the whole reference rectangle always
// fits, the canvas grows along the longer axis) or the larger (Shrink).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
TIDY_ENUM_NAMES(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

// How big canvas units are on the screen. Scale-with-screen-size blends, in log space, the width ratio
// (match 0) and the height ratio (match 1) of the screen to the reference resolution.
class CanvasScaler : public Component {
  TIDY_COMPONENT("CanvasScaler")

 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  glm::vec2 referenceResolution{750.0f, 1334.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;          // ConstantPixelSize
  float dynamicPixelsPerUnit = 1.0f;  // world canvases: texture pixels per unit for text
  // Scale for the screen's safe area rather than the whole screen (camera canvases drawing to the
  // screen): the reference rectangle then fits whole between the notch and the home bar.
  bool fitSafeArea = false;

  // The factor for a screen of this size; a zero reference resolution is taken as 750 x 1334.
  float ScaleFor(int screenWidth, int screenHeight) const;
  void Fields(FieldVisitor& v) override;
};

// Lets the pointer reach the canvas's graphics; a canvas without one (or with it disabled) is never hit.
class GraphicRaycaster : public Component {
  TIDY_COMPONENT("GraphicRaycaster")
};

// Opacity and pointer rules for a whole subtree. Groups multiply down the tree unless one ignores
// its parents.
class CanvasGroup : public Component {
  TIDY_COMPONENT("CanvasGroup")

 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  void Fields(FieldVisitor& v) override;

 private:
  float alpha_ = 1.0f;
};

// ---------------------------------------------------------------------------------------------
// Vertices a graphic hands to the renderer: rectangle-local positions, atlas (or texture) uvs.
struct UiVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// Something drawn in its node's rectangle. Drawn colour = color x the button tint x the groups' alpha.
class Graphic : public Component {
 public:
  bool raycastTarget = true;

  glm::vec4 color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  // The button's state colour; multiplies the colour without changing it.
  glm::vec4 tint() const { return tint_; }
  void SetTint(const glm::vec4& t) { tint_ = t; }
  RectTransform* rectTransform();

  // Triangles (three vertices each) in rectangle-local space, with the colour already applied.
  // The texture they sample: nullptr means the atlas; otherwise a render texture.
  virtual void Populate(std::vector<UiVertex>& out, float pixelsPerUnit) = 0;
  virtual const RenderTexture* texture() const { return nullptr; }

  void Fields(FieldVisitor& v) override;

 protected:
  glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

enum class ImageType { Simple, Sliced, Filled };
TIDY_ENUM_NAMES(ImageType, Simple, Sliced, Filled)
enum class FillMethod { Horizontal, Vertical, Radial360 };
TIDY_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial360)

// A sprite (a PNG by resource path, "Sprites/Gold") or, without one, a plain colour.
// Filled: only fillAmount (0..1) of it shows: from the left (horizontal, fillOrigin 0) or right (1);
// from the bottom (vertical, 0) or top (1); radial 360 sweeps from the top (fillOrigin 2; 0 bottom,
// 1 right, 3 left), clockwise unless fillClockwise is false. Sliced: the border (left, bottom, right,
// top, sprite pixels) keeps its size and the middle stretches. A sprite that cannot be read logs one
// line and draws as plain colour. Templates name the kind "imageType" ("type" names the component).
class Image : public Graphic {
  TIDY_COMPONENT("Image")

 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  glm::vec4 border{0.0f};
  bool preserveAspect = false;

  void Populate(std::vector<UiVertex>& out, float pixelsPerUnit) override;
  void Fields(FieldVisitor& v) override;
  // Sizes the rect to the sprite's own pixels; false, size unchanged, when there is no readable sprite.
  bool SetNativeSize();
};

// A whole texture: a render texture (a preview camera's picture) or a picture file by path.
class RawImage : public Graphic {
  TIDY_COMPONENT("RawImage")

 public:
  std::shared_ptr<RenderTexture> renderTexture;
  std::string texturePath;
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height

  void Populate(std::vector<UiVertex>& out, float pixelsPerUnit) override;
  const RenderTexture* texture() const override { return renderTexture.get(); }
  void Fields(FieldVisitor& v) override;
};

// A label in DejaVu Sans. With richText, <sprite name="Gold"> draws Sprites/Gold inline, one line
// high. Wrapping breaks at spaces (a word longer than the line breaks where it must); best fit picks
// the largest size in [minSize, maxSize] whose text fits the rectangle.
class Text : public Graphic {
  TIDY_COMPONENT("Text")

 public:
  // What the layout reads (preferred sizes) is set through setters, which note a change (scene.h).
  int fontSize() const { return fontSize_; }
  TextAnchor alignment() const { return alignment_; }
  bool wrap() const { return wrap_; }
  bool richText() const { return richText_; }
  bool bestFit() const { return bestFit_; }
  int minSize() const { return minSize_; }
  int maxSize() const { return maxSize_; }
  float lineSpacing() const { return lineSpacing_; }
  void SetFontSize(int v) { SetLayoutField(fontSize_, v); }
  void SetAlignment(TextAnchor v) { SetLayoutField(alignment_, v); }
  void SetWrap(bool v) { SetLayoutField(wrap_, v); }
  void SetRichText(bool v) { SetLayoutField(richText_, v); }
  void SetBestFit(bool v) { SetLayoutField(bestFit_, v); }
  void SetMinSize(int v) { SetLayoutField(minSize_, v); }
  void SetMaxSize(int v) { SetLayoutField(maxSize_, v); }
  void SetLineSpacing(float v) { SetLayoutField(lineSpacing_, v); }

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Unwrapped width and, at the rectangle's width, the height the text needs (canvas units).
  float preferredWidth() const;
  float preferredHeight();
  // The size actually used (best fit's choice).
  int resolvedFontSize();

  Text();  // labels rarely catch the pointer; buttons' images do
  ~Text() override;
  void Populate(std::vector<UiVertex>& out, float pixelsPerUnit) override;
  void Fields(FieldVisitor& v) override;

 private:
  ui::TextCache& cache() const;

  int fontSize_ = 32;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  bool richText_ = true;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 60;
  float lineSpacing_ = 1.0f;
  std::string text_;
  // Layouts and the best fit's size, worked out again only when what they read has changed.
  mutable std::unique_ptr<ui::TextCache> cache_;
};

// Draws its graphic again, offset to the four diagonals, in another colour behind it.
class Outline : public Component {
  TIDY_COMPONENT("Outline")

 public:
  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;

  void Fields(FieldVisitor& v) override;
};

// ---------------------------------------------------------------------------------------------
// What the game's component bases need of a clickable button (the core names it IButton).
class IButton {
 public:
  virtual ~IButton() = default;
  // The name of the scene object the button sits on (what click handlers dispatch on).
  virtual std::string ButtonName() const = 0;
  // Called on every click, after the listeners added before it.
  virtual void AddClickListener(std::function<void()> listener) = 0;
};

// Clicks when the pointer is pressed and released over it (its own graphics or its children's),
// while it and every group above it are interactable. Tints its target graphic (its own by default)
// while pressed, and while not interactable.
class Button : public Component, public IButton {
  TIDY_COMPONENT("Button")

 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;
  glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  std::string ButtonName() const override;
  void AddClickListener(std::function<void()> listener) override;
  void RemoveAllListeners();
  // Runs the listeners when the button is active and interactable (the event system's click).
  void Press();
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  void SetPressed(bool pressed);

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  void ApplyTint();
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

// A window onto a taller (or wider) content rectangle, dragged by the pointer, with inertia.
// Normalised positions: 0 bottom (left), 1 top (right). The content stays inside the viewport
// (a content smaller than the viewport stays at the top).
class ScrollRect : public Component {
  TIDY_COMPONENT("ScrollRect")

 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // nullptr: this node's rectangle
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 90.0f;  // canvas units per notch of the mouse wheel

  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  glm::vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(glm::vec2 p);
  // Told the normalised position whenever the content moves.
  int AddValueChangedListener(std::function<void(glm::vec2)> listener);
  void RemoveValueChangedListener(int id);

  // --- the event system's drag ---
  void OnBeginDrag(glm::vec2 screenPoint);
  void OnDrag(glm::vec2 screenPoint);
  void OnEndDrag();
  bool dragging() const { return dragging_; }
  // The mouse wheel over the viewport: y > 0 (turned away from the user) shows what lies above.
  void OnScroll(glm::vec2 wheel);

  void LateUpdate() override;
  void Fields(FieldVisitor& v) override;

 private:
  RectTransform* View();
  bool LocalPointer(glm::vec2 screen, glm::vec2& local);
  void MoveContentTo(glm::vec2 anchored);
  std::vector<std::pair<int, std::function<void(glm::vec2)>>> listeners_;
  int nextListener_ = 1;
  glm::vec2 velocity_{0.0f};
  glm::vec2 dragStartPointer_{0.0f}, dragStartContent_{0.0f}, lastContent_{0.0f};
  bool dragging_ = false;
  bool validPointer_ = false;
};

// Stacks the active children top to bottom: padding (left, right, top, bottom), spacing between,
// the block aligned in the rectangle by childAlignment. With childControlWidth (height) it sets the
// children's widths (heights) to their preferred size, or to the full width with childForceExpandWidth.
// Children are re-anchored to the upper left (a laid-out child's own anchors mean nothing).
class VerticalLayoutGroup : public Component {
  TIDY_COMPONENT("VerticalLayoutGroup")

 public:
  VerticalLayoutGroup() { JoinLayout(true); }

  // Set through setters, which note a change for the layout (scene.h).
  glm::vec4 padding() const { return padding_; }  // left, right, top, bottom
  float spacing() const { return spacing_; }
  TextAnchor childAlignment() const { return childAlignment_; }
  bool childControlWidth() const { return childControlWidth_; }
  bool childControlHeight() const { return childControlHeight_; }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void SetPadding(glm::vec4 v) { SetLayoutField(padding_, v); }
  void SetSpacing(float v) { SetLayoutField(spacing_, v); }
  void SetChildAlignment(TextAnchor v) { SetLayoutField(childAlignment_, v); }
  void SetChildControlWidth(bool v) { SetLayoutField(childControlWidth_, v); }
  void SetChildControlHeight(bool v) { SetLayoutField(childControlHeight_, v); }
  void SetChildForceExpandWidth(bool v) { SetLayoutField(childForceExpandWidth_, v); }

  // Height the children need, padding included.
  float preferredHeight();
  void SetLayoutVertical();
  void Fields(FieldVisitor& v) override;

 private:
  glm::vec4 padding_{0.0f};
  float spacing_ = 0.0f;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
  bool childForceExpandWidth_ = true;
  // Refilled by every layout; kept for their storage.
  std::vector<RectTransform*> children_;
  std::vector<glm::vec2> sizes_;
};

// Sizes its own rectangle to what its layout group (or text) prefers, on the axes asked.
class ContentSizeFitter : public Component {
  TIDY_COMPONENT("ContentSizeFitter")

 public:
  ContentSizeFitter() { JoinLayout(); }
  bool fitHorizontal() const { return fitHorizontal_; }
  bool fitVertical() const { return fitVertical_; }
  void SetFitHorizontal(bool v) { SetLayoutField(fitHorizontal_, v); }
  void SetFitVertical(bool v) { SetLayoutField(fitVertical_, v); }
  void Apply();
  void Fields(FieldVisitor& v) override;

 private:
  bool fitHorizontal_ = false;
  bool fitVertical_ = true;
};

// Keeps its rectangle inside the screen's safe area (camera.h): anchored to its parent's whole
// rectangle and inset, in the root canvas's units, by the larger of two opposite covered edges on
// both sides, so its centre never moves (slide and scale animations keep their rest position). A
// form's root carries one, so its corner buttons, header and panels stay clear of a notch; its
// backdrop, outside it, still covers the whole screen.
class SafeAreaFitter : public Component {
  TIDY_COMPONENT("SafeAreaFitter")

 public:
  SafeAreaFitter() { JoinLayout(); }
  void Apply();
  // The inset on each side, in screen points: the larger of left and right, of top and bottom.
  static glm::vec2 Margins();
};

class LayoutRebuilder {
 public:
  // Lays out the canvas that holds `rect` now (sizes and positions up to date on return).
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

// ---------------------------------------------------------------------------------------------
// Where UI rectangles lie on the screen (pixels, origin bottom left, as input.h reports pointers).
// Hit testing, the UI dump and anything that must agree with them ask here, so a part of a row
// scrolled out of its list's viewport is neither hit nor reported as visible.
class UiScreenRects {
 public:
  // The screen-aligned box around the rectangle's corners as the canvas's camera sees them
  // (nullptr camera: an overlay canvas).
  static Rect Of(RectTransform* rect, const Camera* camera);
  // That box clipped by the viewport of every scroll area it scrolls in and by the screen; false
  // when nothing of it is left.
  static bool Visible(RectTransform* rect, const Camera* camera, Rect& visible);
  // Whether a screen point falls inside the viewports that clip the rectangle (the screen aside).
  static bool InsideClip(RectTransform* rect, const Camera* camera, glm::vec2 screenPoint);
};

// ---------------------------------------------------------------------------------------------
// A graphic under a screen point, topmost first.
// A graphic under a screen point, or the viewport of a scroll area (graphic nullptr, scroll set):
// a scroll area takes the pointer anywhere in its viewport, above what lies behind it.
struct RaycastResult {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  Node* node() const { return graphic ? graphic->node() : scroll ? scroll->node() : nullptr; }
};

// Pointer events for the UI: presses, releases and drags go to buttons and scroll areas under the
// pointer, and input code asks whether a pointer is over the UI. One per scene; `current()` is the
// enabled one. Reads the mouse on desktops and touches on handhelds (input.h), in its Update.
class EventSystem : public Component {
  TIDY_COMPONENT("EventSystem")

 public:
  static constexpr int kMousePointer = -1;
  float dragThreshold = 10.0f;  // pixels before a press becomes a drag (and stops being a click)

  static EventSystem* current();
  // Is the pointer (a finger id, or kMousePointer) over a raycast-target graphic of an active canvas?
  // A finger that is not touching is over nothing.
  bool IsPointerOverUI(int pointerId = kMousePointer);
  bool IsPointerOverGameObject(int pointerId = kMousePointer) { return IsPointerOverUI(pointerId); }
  // Every raycast target under a screen point, topmost first (canvases laid out first).
  static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
  // The same into `hits` (cleared first), whose storage the caller keeps: the pointer is tested
  // every frame a finger is down.
  static void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& hits);
  // The scroll area the topmost target under the point belongs to (what a drag or the wheel there
  // moves), or nullptr.
  static ScrollRect* ScrollAreaAt(glm::vec2 screenPoint);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  struct PointerState {
    int id = 0;
    bool down = false;
    glm::vec2 pressPosition{0.0f};
    Weak<Button> press;
    Weak<ScrollRect> scroll;
    bool dragging = false;
  };
  void Down(PointerState& s, glm::vec2 p);
  void Move(PointerState& s, glm::vec2 p);
  void Up(PointerState& s, glm::vec2 p);
  PointerState* State(int id);
  std::vector<PointerState> pointers_;
};

}  // namespace engine
