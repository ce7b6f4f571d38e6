#include "platform/prefs/SaveWritten.h"

#include <emscripten.h>

namespace engine {

// The page's script (web/tidytown-page.js) owns the copy to IndexedDB and its timing.
void SaveWritten(const std::string&) {
  EM_ASM({
    if (Module.tidySaveWritten) Module.tidySaveWritten();
  });
}

}  // namespace engine
