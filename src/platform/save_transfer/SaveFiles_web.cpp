// The browser's side of moving saves: a download, a file input, and the storage's persistence. The
// page needs nothing of its own for these: the calls below make what they need.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "platform/log.h"
#include "platform/save_transfer.h"

// clang-format off
EM_JS(int, tidy_web_download, (const unsigned char* bytes, int size, const char* name), {
  try {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "application/vnd.sqlite3"});
    const url = URL.createObjectURL(blob);
    const a = document.createElement("a");
    a.href = url;
    a.download = UTF8ToString(name);
    a.style.display = "none";
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
    return 1;
  } catch (e) {
    console.error("export: " + e);
    return 0;
  }
});

// A press reaches the game a frame after the touch, well inside the moment a browser lets a page open
// its file chooser after a gesture.
EM_JS(int, tidy_web_choose_file, (), {
  if (typeof document === "undefined") return 0;
  let input = document.getElementById("tidy-import");
  if (!input) {
    input = document.createElement("input");
    input.type = "file";
    input.id = "tidy-import";
    input.accept = ".sqlite3,.sqlite,.db,application/octet-stream,application/vnd.sqlite3";
    input.style.display = "none";
    document.body.appendChild(input);
    input.addEventListener("change", function() {
      const file = input.files && input.files[0];
      input.value = "";
      if (!file) return;
      file.arrayBuffer().then(function(buffer) {
        const bytes = new Uint8Array(buffer);
        const name = new TextEncoder().encode(file.name);
        const data = Module["_tidy_file_buffer"](bytes.length + 1);
        const label = Module["_tidy_file_buffer"](name.length + 1);
        HEAPU8.set(bytes, data);
        HEAPU8.set(name, label);
        HEAPU8[label + name.length] = 0;
        Module["_tidy_offer_file"](data, bytes.length, label);
      }, function(e) { console.error("import: " + e); });
    });
  }
  input.click();
  return 1;
});

// Asked once at the first question; until the browser answers, the save counts as kept.
EM_JS(int, tidy_web_storage_persistent, (), {
  if (typeof navigator === "undefined" || !navigator.storage || !navigator.storage.persist) return 0;
  if (Module["tidyPersistent"] === undefined) {
    Module["tidyPersistent"] = true;
    navigator.storage.persisted().then(function(kept) {
      if (kept) return true;
      return navigator.storage.persist();
    }).then(function(kept) { Module["tidyPersistent"] = !!kept; }, function() { Module["tidyPersistent"] = false; });
  }
  return Module["tidyPersistent"] ? 1 : 0;
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void* tidy_file_buffer(int size) { return std::malloc(size > 0 ? std::size_t(size) : 1); }

// A file the player chose: the bytes go to the game's handler; both buffers are freed here.
EMSCRIPTEN_KEEPALIVE void tidy_offer_file(unsigned char* bytes, int size, char* name) {
  std::vector<std::uint8_t> data(bytes, bytes + (size > 0 ? size : 0));
  std::string label = name ? name : "";
  std::free(bytes);
  std::free(name);
  engine::SaveTransfer::OfferBytes(std::move(data), std::move(label));
}
}

namespace engine {

void SaveTransfer::SetExportFolder(std::string) {}

std::string SaveTransfer::ExportFolder() { return {}; }

SaveTransfer::ExportResult SaveTransfer::Export(const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
  ExportResult result;
  if (!tidy_web_download(bytes.data(), int(bytes.size()), fileName.c_str())) {
    result.error = "the browser refused the download";
    return result;
  }
  result.ok = true;
  result.where = fileName;
  return result;
}

bool SaveTransfer::ChooseFile() { return tidy_web_choose_file() != 0; }

bool SaveTransfer::StorageIsPersistent() { return tidy_web_storage_persistent() != 0; }

}  // namespace engine
