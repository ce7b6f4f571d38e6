/*
 * Registers the loading screen as a component and a form.
 */
#include "ui/hud/UILoading.h"

#include "platform/resources.h"
#include "ui/form/FormRegistry.h"

TIDY_REGISTER_COMPONENT(UILoading)
TIDY_REGISTER_FORM(UILoading)
