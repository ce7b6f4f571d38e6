/*
 * Defines the destructor and registers Pool as a component type.
 */
#include "core/pool/Pool.h"

#include "platform/resources.h"

Pool::~Pool() = default;

TIDY_REGISTER_COMPONENT(Pool)
