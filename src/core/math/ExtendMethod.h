#pragma once
// Scene-node and list helpers shared by components and screens.
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/TypeName.h"
#include "core/math/ComTool.h"
#include "platform/scene.h"
#include "platform/ui.h"

class ExtendMethod {
  TIDY_TYPE_NAME("ExtendMethod")

 public:
  static void SetLocalPositionX(engine::Node& node, float x);
  static void SetLocalPositionY(engine::Node& node, float y);
  static void SetLocalPositionZ(engine::Node& node, float z);
  static void SetPositionX(engine::Node& node, float x);
  static void SetPositionY(engine::Node& node, float y);
  static void SetPositionZ(engine::Node& node, float z);

  template <class T>
  static T* GetOrSetComponent(engine::Node& node) {
    return node.GetOrAddComponent<T>();
  }

  // The descendant at the slash path ("lock_bg/cost"); nullptr, with an error line, when absent.
  static engine::Node* GetWndTransform(const engine::Node& node, std::string_view path);
  template <class T>
  static T* GetWndComponent(const engine::Node& node, std::string_view path) {
    engine::Node* found = GetWndTransform(node, path);
    // nullptr has two causes here: the path was not found, which has been logged, or the node has
    // no T, which this helper does not log.
    return found ? found->GetComponent<T>() : nullptr;
  }

  // The sprite table's picture for the image name; with isNativeSize the image takes the picture's own
  // size. False when the table has no such row (the table logs it) or no image was given: the image
  // keeps what it showed.
  static bool SetImage(engine::Image* image, std::string_view imageName, bool isNativeSize);

  static glm::quat GetLookTarget(const engine::Node& self, const engine::Node& lookTarget);
  static glm::quat GetLookTarget(const engine::Node& self, const glm::vec3& lookTarget);
  static glm::quat GetLookTarget(const engine::Node& self, const glm::vec3& lookTarget, const glm::vec3& selfDirection,
                                 const glm::vec3& upwards = {0, 1, 0});

  // Kept items are copied in their original order; an empty list gives an empty result.
  template <class T, class Pred>
  static std::vector<T> Filter(const std::vector<T>& list, Pred&& predicate) {
    std::vector<T> out;
    for (const T& item : list)
      if (predicate(item)) out.push_back(item);
    return out;
  }

  template <class T, class Sel>
  static auto Map(const std::vector<T>& list, Sel&& selector) {
    // The element type is what the selector returns with reference and const removed, because a
    // vector cannot hold references: a selector returning const std::string& gives a vector of
    // std::string copies.
    std::vector<std::decay_t<std::invoke_result_t<Sel, const T&>>> out;
    out.reserve(list.size());
    for (const T& item : list) out.push_back(selector(item));
    return out;
  }

  // The first element, removed; a value-initialised T (nullptr, 0) when the list is empty.
  template <class T>
  static T Shift(std::vector<T>& list) {
    if (list.empty()) return T{};
    T first = std::move(list.front());
    // Erasing the front moves the remaining elements down one place, so the cost grows with the
    // list's length.
    list.erase(list.begin());
    return first;
  }
};
