/*
 * Registers the slot list's asset type, which BaseCharacterComponent looks up through
 * ConfigManager.
 */
#include "gameplay/character/BagPosConfig.h"

#include "core/config/ConfigRegistry.h"

namespace K537_Game {

TIDY_REGISTER_CONFIG(BagPosConfig)

}  // namespace K537_Game
