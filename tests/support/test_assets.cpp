/*
 * Returns the asset folder path that the build supplies as TIDY_TEST_ASSETS.
 */
#include "support/test_assets.h"

const char* TestAssetsDir() { return TIDY_TEST_ASSETS; }
