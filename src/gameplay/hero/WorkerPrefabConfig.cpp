/*
 * Registers the table of hero bodies with the config registry.
 */
#include "gameplay/hero/WorkerPrefabConfig.h"

#include "core/config/ConfigRegistry.h"

namespace K537_Game {

TIDY_REGISTER_CONFIG(WorkerPrefabConfig)

}  // namespace K537_Game
