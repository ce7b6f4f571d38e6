/*
 * Empty bodies for the desktop: an exposed answer is dropped, never called.
 */
#include "platform/page.h"

namespace engine::page {

void Expose(const std::string&, std::function<std::string()>) {}
void Finished(int) {}
void FirstFrameShown() {}

}  // namespace engine::page
