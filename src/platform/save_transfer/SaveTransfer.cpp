// What every build shares: the handler of the player's files and reading a file by its path.
#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/save_transfer.h"

namespace engine {
namespace {

SaveTransfer::FileHandler& Handler() {
  static SaveTransfer::FileHandler handler;
  return handler;
}

// No save of this game comes near it; a film dropped by mistake is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

}  // namespace

void SaveTransfer::SetFileHandler(FileHandler handler) { Handler() = std::move(handler); }

void SaveTransfer::OfferBytes(std::vector<std::uint8_t> bytes, std::string name) {
  if (!Handler()) {
    log::Warning("SaveTransfer: the file '" + name + "' was given, but nothing in the game takes files now");
    return;
  }
  // A copy of the handler: it may replace itself while it runs.
  FileHandler handler = Handler();
  handler(std::move(bytes), std::move(name));
}

void SaveTransfer::OfferFile(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string name = fs::path(path).filename().string();
  std::vector<std::uint8_t> bytes;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || !fs::is_regular_file(path, ec)) {
    log::Error("SaveTransfer: cannot read the file '" + path + "'" + (ec ? " (" + ec.message() + ")" : ""));
  } else if (size > kMaxFileBytes) {
    log::Error("SaveTransfer: the file '" + path + "' is " + std::to_string(size >> 20) + " MB; no save is that large");
  } else {
    std::ifstream in(path, std::ios::binary);
    bytes.resize(std::size_t(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
      log::Error("SaveTransfer: cannot read the file '" + path + "'");
      bytes.clear();
    }
  }
  OfferBytes(std::move(bytes), name);
}

void SaveTransfer::ResetForTests() {
  Handler() = nullptr;
  SetExportFolder({});
}

}  // namespace engine
