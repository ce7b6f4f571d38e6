#pragma once
// One configuration asset: the content of one JSON file under assets/Config/, of the class the file
// names in its "class" key (the class's full type name, as TIDY_REGISTER_CONFIG registered it).
//
//   { "class": "General", "LbText": "Prefabs/LbText", "Finger": "Prefabs/Finger" }
//   { "class": "Sound", "tableList": [ { "SoundName": "coin", "SoundAudioClip": "Sounds/coin" } ] }
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/TypeName.h"
#include "platform/fields.h"

class ConfigAsset {
  TIDY_TYPE_NAME("ConfigAsset")

 public:
  virtual ~ConfigAsset() = default;

  // The asset's own designer fields (tables add their rows in ReadContent).
  virtual void Fields(engine::FieldVisitor& /*visitor*/) {}

  // Reads everything beyond Fields from the file's JSON object. False: the asset is unusable and is
  // skipped (the reason is logged). `file` names the file in messages.
  virtual bool ReadContent(const nlohmann::json& /*json*/, const std::string& /*file*/) { return true; }

  // Runs once the asset is read, before it is handed out: tables build their maps here.
  virtual void OnEnable() {}
};
