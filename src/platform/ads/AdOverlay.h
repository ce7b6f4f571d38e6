#pragma once
// The stand-in for the advertisement's own screen on a desktop run: a full-screen dark panel over
// everything, which also keeps the player's touches off the game while it shows. Headless runs have
// nobody to show it to and get none. Private to the simulated network.
#include <string>

#include "platform/scene.h"

namespace engine::ads_detail {

// The subtitle counts down: "<what> in <n> s". nullptr when there is no scene or the run is
// headless; the texts are made only when there is an overlay to show them.
Node* ShowOverlay(const std::string& title, const char* what, int seconds);
void SetOverlaySeconds(Node* overlay, const char* what, int seconds);
void HideOverlay(Weak<Node>& overlay);

}  // namespace engine::ads_detail
