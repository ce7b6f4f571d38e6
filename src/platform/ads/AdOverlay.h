#pragma once
// The stand-in for the advertisement's own screen on a desktop run: a full-screen dark panel over
// everything, which also keeps the player's touches off the game while it shows. Headless runs have
// nobody to show it to and get none. Private to the simulated network.
#include <string>

#include "platform/scene.h"

namespace engine::ads_detail {

// nullptr when there is no scene or the run is headless.
Node* ShowOverlay(const std::string& title, const std::string& subtitle);
void SetOverlaySubtitle(Node* overlay, const std::string& subtitle);
void HideOverlay(Weak<Node>& overlay);

}  // namespace engine::ads_detail
