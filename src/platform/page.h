#pragma once
// The web page that hosts the game in a browser, and what the game and the page say to each other.
// On the desktop there is no page and every call does nothing.
//
// Asking: the page's script calls `window.<name>()` and gets the text `answer()` returns at that
// moment, on the frame thread between two frames (the game exposes "tidyDumpUi", the UI dump).
// Finished: the run has ended (a script's quit, the end of --seconds) with this exit code; the page
// shows it and keeps the last picture.
// Implemented in platform/page/page.cpp and, for the browser, page/page_web.cpp.
#include <functional>
#include <string>

namespace engine::page {

void Expose(const std::string& name, std::function<std::string()> answer);
void Finished(int exitCode);
// The first frame is on screen (the page marks the moment: window.tidyFirstFrame, milliseconds since
// the navigation began).
void FirstFrameShown();

}  // namespace engine::page
