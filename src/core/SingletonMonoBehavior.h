#pragma once
// A scene component that exists once. Instance() finds it in the loaded scene, or creates an object
// named after the class under the "----------Manager---------" node (made once) and adds it there.
// A second component of the same type destroys itself with its object when it is created, so the
// first one found always wins; the winner gets Init().
//
//   class SoundManager : public SingletonMonoBehavior<SoundManager> {
//     TIDY_COMPONENT("SoundManager")
//     TIDY_TYPE_NAME("SoundManager")
//    public:
//     void Init() override { ... }
//   };
//
// The instance is held weakly: once its object is destroyed, the next Instance() looks again.
#include <string>
#include <string_view>

#include "core/LogClass.h"
#include "core/SingletonRegistry.h"
#include "core/TypeName.h"
#include "core/component/BaseMonBehaviour.h"
#include "platform/scene.h"

template <class T>
class SingletonMonoBehavior : public BaseMonBehaviour {
 public:
  static constexpr std::string_view DontDestroyNodeName = "----------Manager---------";

  // nullptr only when no scene is loaded (logged).
  static T* Instance() {
    if (T* existing = _Instance.Get()) return existing;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
      LogClass::ErrLog("no loaded scene to hold the instance", T::kFullTypeName);
      return nullptr;
    }
    if (T* found = scene->FindComponent<T>()) {
      Store(found);
      return found;
    }
    engine::Node* manager = scene->FindByName(DontDestroyNodeName);
    if (!manager || manager->IsDestroyPending()) manager = scene->CreateNode(std::string(DontDestroyNodeName));
    engine::Node* holder = scene->CreateNode(std::string(ShortTypeName(T::kFullTypeName)), manager);
    // Its creation step (Awake) already takes the instance when the holder is active.
    T* created = holder->AddComponent<T>();
    if (!_Instance.Get()) Store(created);
    return _Instance.Get();
  }

  // The instance if one has been made, without making one (for callers that may run before the boot).
  static T* Existing() { return _Instance.Get(); }

  void Awake() override {
    BaseMonBehaviour::Awake();
    T* self = static_cast<T*>(this);
    if (!_Instance.Get()) Store(self);
    if (_Instance.Get() == self) {
      Init();
      return;
    }
    WarnLog("has instance destory " + std::string(ShortTypeName(T::kFullTypeName)));
    if (engine::Scene* s = scene()) s->Destroy(node());
  }

  virtual void Init() {}

 private:
  static void Store(T* instance) {
    _Instance = engine::Weak<T>(instance);
    SingletonRegistry::AddResetter([] { _Instance = engine::Weak<T>(); });
  }

  static inline engine::Weak<T> _Instance;
};
