/*
 * Anchors the picture table's destructor here and registers its class.
 */
#include "core/config/SpriteConfig.h"

#include "core/config/ConfigRegistry.h"

SpriteConfig::~SpriteConfig() = default;

TIDY_REGISTER_CONFIG(SpriteConfig)
