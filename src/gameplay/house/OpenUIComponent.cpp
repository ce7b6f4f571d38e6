/*
 * Registers the component; its field handling sits inline in the header.
 */
#include "gameplay/house/OpenUIComponent.h"

#include "platform/resources.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(OpenUIComponent)

}  // namespace K537_Game
