#pragma once
// The source tree's asset folder. Its path is compiled into test_assets.cpp alone, so that every other
// test file compiles to the same object in any clone and clones share their ccache entries.
const char* TestAssetsDir();
