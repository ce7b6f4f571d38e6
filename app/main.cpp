// The tidytown executable: command line, backend choice, the loop.
#include <cstdio>

#include "platform/headless.h"
#include "platform/loop.h"

int main() {
  engine::Scene scene;
  engine::HeadlessBackend backend;
  engine::FrameLoop loop(scene, &backend);
  loop.Run(10);
  return 0;
}
