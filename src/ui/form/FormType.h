#pragma once
// What the form manager knows of a form class: its class name, the resource path of its template
// (the key of the form), and how to find or add its component on a node. Made per class by
// FormType::Of<T>(); a class without a static getPath() gives a type that cannot be created.
#include <string>
#include <string_view>
#include <type_traits>

#include "core/TypeName.h"
#include "platform/scene.h"

class BaseUI;

struct FormType {
  std::string name;  // the class name ("UIMain")
  std::string path;  // "UI/UIMain"; empty when the class declares no getPath()
  BaseUI* (*find)(const engine::Node&) = nullptr;
  BaseUI* (*add)(engine::Node&) = nullptr;

  bool hasPath() const { return !path.empty(); }

  template <class T>
  static FormType Of() {
    static_assert(std::is_base_of_v<BaseUI, T>, "a form derives from BaseUI");
    FormType t;
    t.name = std::string(ShortTypeName(T::kFullTypeName));
    if constexpr (requires { { T::getPath() } -> std::convertible_to<std::string_view>; })
      t.path = std::string(T::getPath());
    t.find = [](const engine::Node& n) -> BaseUI* { return n.GetComponent<T>(); };
    t.add = [](engine::Node& n) -> BaseUI* { return n.AddComponent<T>(); };
    return t;
  }
};
