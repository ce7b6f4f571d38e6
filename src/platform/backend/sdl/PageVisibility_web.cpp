/*
 * Passes the browser's visibility changes to one stored callback, straight from the browser's
 * event.
 */
#include "platform/backend/sdl/PageVisibility.h"

#include <emscripten/html5.h>

namespace engine {
namespace {

std::function<void(bool)>& Watcher() {
  static std::function<void(bool)> watcher;
  return watcher;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (Watcher()) Watcher()(e->hidden != 0);
  return EM_FALSE;
}

}  // namespace

void WatchPageVisibility(std::function<void(bool hidden)> changed) {
  Watcher() = std::move(changed);
  // An empty function registers a null handler, which removes the browser's callback.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, Watcher() ? OnVisibilityChange : nullptr);
}

}  // namespace engine
