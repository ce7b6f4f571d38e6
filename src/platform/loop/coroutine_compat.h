#pragma once
// C++20 coroutines on every standard library the game builds with. The web toolchain's libc++ (13)
// still keeps them under std::experimental; the compiler looks the types up in either place, so
// re-exporting them into std is all it takes.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
