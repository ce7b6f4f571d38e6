/*
 * Defines the Sound table's destructor and registers it as a config.
 */
#include "core/sound/Sound.h"

#include "core/config/ConfigRegistry.h"

Sound::~Sound() = default;

TIDY_REGISTER_CONFIG(Sound)
