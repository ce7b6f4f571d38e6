/*
 * Reads two template paths and registers the class for configuration files.
 */
#include "core/config/General.h"

#include "core/config/ConfigRegistry.h"

void General::Fields(engine::FieldVisitor& v) {
  v.Field("LbText", LbText.path);
  v.Field("Finger", Finger.path);
}

TIDY_REGISTER_CONFIG(General)
