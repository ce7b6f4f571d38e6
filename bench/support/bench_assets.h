#pragma once
// The source tree's asset folder. Its path is compiled into bench_assets.cpp alone, so that the
// benchmark files compile to the same objects in any clone and clones share their ccache entries.
namespace bench {
const char* AssetsDir();
}  // namespace bench
