#include "platform/backend/sdl/PageVisibility.h"

namespace engine {

// A desktop window's own events say when it is hidden (SdlBackend); the page's twin watches the page.
void WatchPageVisibility(std::function<void(bool)>) {}

}  // namespace engine
