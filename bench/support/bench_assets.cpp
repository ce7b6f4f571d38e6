/*
 * Hands out TIDY_BENCH_ASSETS, which the build must define as a string.
 */
#include "support/bench_assets.h"

namespace bench {
const char* AssetsDir() { return TIDY_BENCH_ASSETS; }
}  // namespace bench
