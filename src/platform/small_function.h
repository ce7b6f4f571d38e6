#pragma once
// A callable kept inside the object when it is small (up to `Capacity` bytes of captures), on the
// heap otherwise. It stands where std::function would for callbacks made on every event (a tween's
// completion, a sequence's callback), whose captures (a pointer or two, a Weak handle) would make
// std::function go to the heap each time.
//
//   SmallFunction<void()> done = [piece] { pool.Give(piece); };  // kept inline
//   if (done) done();
//
// Copyable and movable like std::function; empty when default made, made from nullptr or from an
// empty std::function or function pointer; calling an empty one is a programmer error (asserts).
#include <cassert>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
 public:
  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}
  SmallFunction(const SmallFunction& o) {
    if (o.ops_) o.ops_->copy(o.storage_, storage_);
    ops_ = o.ops_;
  }
  SmallFunction(SmallFunction&& o) noexcept {
    if (o.ops_) o.ops_->move(o.storage_, storage_);
    ops_ = std::exchange(o.ops_, nullptr);
  }

  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  SmallFunction(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value)
      if (!f) return;
    if constexpr (kFitsInline<D>) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
      ops_ = &kInlineOps<D>;
    } else {
      *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
      ops_ = &kHeapOps<D>;
    }
  }

  ~SmallFunction() { Reset(); }

  SmallFunction& operator=(const SmallFunction& o) {
    if (this != &o) {
      SmallFunction copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  SmallFunction& operator=(SmallFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      if (o.ops_) o.ops_->move(o.storage_, storage_);
      ops_ = std::exchange(o.ops_, nullptr);
    }
    return *this;
  }
  SmallFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  SmallFunction& operator=(F&& f) {
    return *this = SmallFunction(std::forward<F>(f));
  }

  explicit operator bool() const { return ops_ != nullptr; }

  R operator()(Args... args) const {
    assert(ops_ && "SmallFunction: called while empty");
    return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
  }

 private:
  template <class T>
  struct IsStdFunction : std::false_type {};
  template <class S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  struct Ops {
    R (*call)(void* self, Args&&... args);
    void (*copy)(const void* from, void* to);
    void (*move)(void* from, void* to);  // leaves `from` destroyed
    void (*destroy)(void* self);
  };

  template <class D>
  static constexpr bool kFitsInline = sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
                                      std::is_nothrow_move_constructible_v<D>;

  template <class D>
  static constexpr Ops kInlineOps{
      [](void* self, Args&&... args) -> R { return std::invoke(*static_cast<D*>(self), std::forward<Args>(args)...); },
      [](const void* from, void* to) { ::new (to) D(*static_cast<const D*>(from)); },
      [](void* from, void* to) {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* self) { static_cast<D*>(self)->~D(); },
  };

  template <class D>
  static constexpr Ops kHeapOps{
      [](void* self, Args&&... args) -> R { return std::invoke(**static_cast<D**>(self), std::forward<Args>(args)...); },
      [](const void* from, void* to) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
      [](void* from, void* to) { *static_cast<D**>(to) = *static_cast<D**>(from); },
      [](void* self) { delete *static_cast<D**>(self); },
  };

  void Reset() {
    if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
