#pragma once
// What the player sees of the interface, element by element: the rectangles that hit testing uses,
// the part of each that is visible, its text, and whether a press at its visible middle would reach
// it now. The UI dump writes this out; the script runner and the bot find what to tap through it.
//
// Paths are node names from the form down, joined by "/", the form's name first
// ("UIHireWork/panel/btn_close"); a form's canvas ("UIHireWork_Canvas") is not a path segment.
// Same-named siblings (list rows) are told apart by their place: "Content/child", "Content/child[1]".
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace drive {

struct UiElement {
  std::string path;
  std::string form;
  engine::Rect rect;                    // window pixels, top-left origin
  std::optional<engine::Rect> visible;  // window pixels; none when clipped away or off the window
  std::optional<std::string> text;
  bool interactable = false;
  bool scroll = false;
  bool button = false;
  bool inWorld = false;  // on a canvas standing in the town (labels over pads and carriers), not a screen
  engine::RectTransform* rectTransform = nullptr;
  const engine::Camera* camera = nullptr;
};

class UiProbe {
 public:
  // Every active element of every enabled root canvas, in drawing order. With hitTest false the
  // (costlier) interactable answers are left false.
  static std::vector<UiElement> Collect(bool hitTest = true);
  // The element at a path, with its interactable answer; none when no active element has it.
  static std::optional<UiElement> Find(const std::string& path);
  // The same in a list Collect already made (a caller that looks for several elements walks once).
  static std::optional<UiElement> FindIn(const std::vector<UiElement>& elements, const std::string& path);
  // Why a press on the element would not reach its button now ("" when it would): not a button,
  // disabled, off screen, or covered by another element (named).
  static std::string WhyNotTappable(const UiElement& element);
  // The screen point (input.h pixels) a tap on the element presses: its visible middle.
  static glm::vec2 TapPoint(const UiElement& element);
  // The dump: {"window":[w,h],"elements":[...]}; false with an error line when the file cannot be written.
  static std::string DumpJson();
  static bool WriteDump(const std::string& path);
};

}  // namespace drive
