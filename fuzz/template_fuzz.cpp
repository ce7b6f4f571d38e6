// Feeds arbitrary bytes to the template loader: whatever a damaged or hostile asset holds, loading it
// logs and returns; it never crashes, hangs or reads outside the asset folder.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::log::SetStderrEnabled(false), true);
  (void)quiet;
  nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  std::unique_ptr<engine::Node> root = engine::Resources::BuildTemplate(j, "fuzz.json");
  if (root) {
    engine::Scene scene;
    scene.Instantiate(*root);
    scene.FlushDestroyed();
  }
  return 0;
}
