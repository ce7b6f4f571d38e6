#pragma once
// A page hidden in a browser gets no more frames, so an event queued for the next frame would reach
// the game only on its return, together with the one that says it is back. The page's visibility is
// therefore taken the moment the browser reports it, outside the frame loop (PageVisibility_web.cpp);
// the window's own shown and hidden events are left to the desktop.
#include <functional>

namespace engine {

// Calls `changed(hidden)` whenever the page is hidden or shown; nullptr stops it. Nothing on the desktop.
void WatchPageVisibility(std::function<void(bool hidden)> changed);

}  // namespace engine
